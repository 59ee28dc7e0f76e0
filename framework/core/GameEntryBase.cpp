// The registry's reset, the framework shutdown in its fixed order, and the language switch that
// reloads the default dictionary.
#include "framework/core/GameEntryBase.h"

#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKLogHelper.h"
#include "framework/core/QKNotification.h"
#include "framework/core/Singleton.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/core/ProcessState.h"
#include "runtime/engine/platform/Engine.h"

namespace qk {

void GameEntryBase::Init() {
    Base = nullptr;
    DataNode = nullptr;
    DataTable = nullptr;
    Debugger = nullptr;
    Download = nullptr;
    Entity = nullptr;
    Event = nullptr;
    Fsm = nullptr;
    Localization = nullptr;
    Network = nullptr;
    ObjectPool = nullptr;
    Procedure = nullptr;
    Resource = nullptr;
    Scene = nullptr;
    Setting = nullptr;
    Sound = nullptr;
    UI = nullptr;
    WebRequest = nullptr;
    Config = nullptr;
    Timer = nullptr;
    Platform.Reset();
    ++s_Epoch;
}

// The log hook that the game's entry installs on start is part of the same state: left in place it
// would report every later error of the process to a platform that has gone.
void GameEntryBase::ResetProcessState() {
    SingletonRegistry::DestroyAll();
    QKNotification::Reset();
    QKLogHelper::RemoveLogMessageReceived();
    Init();
    QKConfig.Reset();
    UICamera.Reset();
    MainCamera.Reset();
    CanvasScaler.Reset();
    ProcessStateResets::RunAll();
    engine::ResetProcessState();
}

void GameEntryBase::Shutdown(ShutdownType shutdownType) {
    if (shutdownType == ShutdownType::Restart || shutdownType == ShutdownType::Quit) ProcessStateResets::RunCaches();
    ShutdownFramework();
    if (shutdownType == ShutdownType::Quit) {
        if (engine::Engine* running = engine::Engine::Current()) running->Quit();
    }
}

// Procedures leave first (their OnLeave may still unsubscribe events), then queued events are given
// back undelivered, then the pools let their objects go. Safe to run twice.
void GameEntryBase::ShutdownFramework() {
    if (Procedure) Procedure->Shutdown();
    if (Event) Event->Shutdown();
    QKNotification::Reset();
    if (ObjectPool) ObjectPool->Shutdown();
    appfw::ReferencePool::ClearAll();
}

void GameEntryBase::SetLanguage(appfw::Language language) {
    if (!Localization || !QKConfig) {
        QKDebug::Error("SetLanguage: the localisation or the configuration component is not registered.");
        return;
    }
    Localization->SetLanguage(language);
    QKConfig->LoadDictionary("Default");
}

void GameEntryBase::OnDestroy() { ShutdownFramework(); }

}  // namespace qk
