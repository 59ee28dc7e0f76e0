// The procedure manager: holds the game's procedures on one state machine, starts the entrance
// procedure and forwards every frame's update to the current one.
#pragma once

#include <memory>
#include <vector>

#include "runtime/appfw/procedure/ProcedureBase.h"

namespace appfw {

// Main thread only. Start-up order: Initialize with every procedure (each gets OnInit), then
// StartProcedure with the entrance; from then on Update once per frame.
class ProcedureManager {
public:
    ProcedureManager() = default;
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;
    ~ProcedureManager() { Shutdown(); }

    void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);

    template <class T>
    bool StartProcedure() {
        return m_Fsm && m_Fsm->template Start<T>();
    }
    template <class T>
    bool HasProcedure() const {
        return m_Fsm && m_Fsm->template HasState<T>();
    }
    template <class T>
    T* GetProcedure() const {
        return m_Fsm ? m_Fsm->template GetState<T>() : nullptr;
    }
    // The running procedure, or null before the start and after the shutdown.
    ProcedureBase* CurrentProcedure() const;
    // Scaled seconds since the current procedure was entered.
    float CurrentProcedureTime() const { return m_Fsm ? m_Fsm->CurrentStateTime() : 0.0f; }

    void Update(float elapseSeconds, float realElapseSeconds);
    // The current procedure leaves with isShutdown true, then every procedure is destroyed.
    void Shutdown();

private:
    std::unique_ptr<Fsm<ProcedureManager>> m_Fsm;
};

}  // namespace appfw
