// Version check: the resource component's initialisation, then the preload.
#include "game/startup/ProcedureCheckVersion.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/startup/ProcedurePreload.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/SystemLanguage.h"

namespace qk::main {

// Starts the resource initialisation on entry and then polls a flag, so that the change of
// procedure happens in OnUpdate and not inside the resource callback.
void ProcedureCheckVersion::OnEnter() {
    QKDebug::Log("ProcedureCheckVersion OnUpdate", "FFCC00");
    // Reset before InitResources, so that a callback running within that call is not overwritten.
    m_ResourcesReady = false;
    appfw::ResourceComponent* resource = GameEntryBase::Resource;
    if (!resource) {
        QKDebug::Error("ProcedureCheckVersion: no resource component is registered; the start-up goes on without it.");
        m_ResourcesReady = true;
        return;
    }
    // The callback may come after this procedure is destroyed. m_Alive goes with it, so the weak
    // pointer has expired by then and the member is not touched.
    resource->InitResources([this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (!alive.expired()) m_ResourcesReady = true;
    });
    if (resource->GetResourceMode() != appfw::ResourceMode::Package)
        engine::Log::Error(std::string("项目模式出现问题：") + appfw::ResourceModeName(resource->GetResourceMode()) +
                           "，当地语言：" + engine::CurrentCultureName());
}

void ProcedureCheckVersion::OnUpdate(float, float) {
    if (m_ResourcesReady) ChangeProcedure<ProcedurePreload>();
}

}  // namespace qk::main
