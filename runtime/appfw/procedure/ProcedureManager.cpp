// Procedure manager: the procedures become the states of one state machine owned here.
// Everything else (enter, leave, change) is the state machine's behaviour.
#include "runtime/appfw/procedure/ProcedureManager.h"

#include "runtime/engine/core/Log.h"

namespace appfw {

void ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (m_Fsm) {
        engine::Log::Error("Procedure manager is already initialised.");
        return;
    }
    std::vector<std::unique_ptr<FsmState<ProcedureManager>>> states;
    states.reserve(procedures.size());
    for (auto& procedure : procedures) states.push_back(std::move(procedure));
    m_Fsm = std::make_unique<Fsm<ProcedureManager>>("Procedure", *this, std::move(states));
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    return m_Fsm ? static_cast<ProcedureBase*>(m_Fsm->CurrentState()) : nullptr;
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Fsm) m_Fsm->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
    if (m_Fsm) m_Fsm->Shutdown();
}

}  // namespace appfw
