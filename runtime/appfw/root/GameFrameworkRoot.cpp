// Building the framework components on the engine's services, the stage hooks that tick them, and the
// shutdown in its fixed order.
#include "runtime/appfw/root/GameFrameworkRoot.h"

#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace appfw {
namespace {

// Builds the framework components around one shared event component, object pool and resource
// component, then hooks them into three stages of the frame loop: timers, framework update and
// event dispatch. The hooks do nothing once m_IsShutdown is set. Shutdown runs its teardown once,
// whether called directly or from the destructor, and then acts on the requested shutdown type.
std::unique_ptr<ISettingHelper> OrMemory(std::unique_ptr<ISettingHelper> helper) {
    return helper ? std::move(helper) : std::make_unique<MemorySettingHelper>();
}

std::unique_ptr<IWebRequestAgentHelper> PlainWebRequestAgentHelper(engine::WebService& web) {
    return std::make_unique<DefaultWebRequestAgentHelper>(web);
}

}  // namespace

GameFrameworkRoot::SceneRoot::SceneRoot(engine::Scene& scene, const char* name)
    : m_Object(scene.CreateGameObject(name)) {}

GameFrameworkRoot::SceneRoot::~SceneRoot() { engine::Destroy(m_Object.Get()); }

// Members are initialised in the order the class declares them, not the order listed here. The two
// scene roots must be declared before m_Entity and m_UI, whose arguments call Transform() on them.
GameFrameworkRoot::GameFrameworkRoot(GameFrameworkServices services)
    : m_EntityRoot(services.Loop.ActiveScene(), "Entity Instances"),
      m_UIRoot(services.Loop.ActiveScene(), "UI Form Instances"),
      m_Resource(services.Assets),
      m_DataTable(m_Event),
      m_Localization(m_Event),
      m_Setting(OrMemory(std::move(services.SettingHelper))),
      m_Sound(services.Audio, m_Event),
      m_WebRequest(m_Event),
      m_Entity(m_Event, m_ObjectPool, m_Resource, services.Registry, m_EntityRoot.Transform()),
      m_UI(m_Event, m_ObjectPool, m_Resource, services.Registry, m_UIRoot.Transform()) {
    m_DataTable.SetAssetReader(m_Resource.CreateAssetReader());
    m_Localization.SetAssetReader(m_Resource.CreateAssetReader());
    m_Sound.SetAssetReader(m_Resource.CreateAssetReader());
    if (services.Web) {
        // One factory call is made per agent, so a count of 3 gives three separate helpers.
        // Without a web service no agent is added.
        const WebRequestAgentHelperFactory make = services.MakeWebRequestAgentHelper
                                                      ? std::move(services.MakeWebRequestAgentHelper)
                                                      : PlainWebRequestAgentHelper;
        for (int i = 0; i < services.WebRequestAgentCount; ++i) m_WebRequest.AddWebRequestAgentHelper(make(*services.Web));
    }
    AttachTo(services.Loop);
}

GameFrameworkRoot::~GameFrameworkRoot() {
    // None tears everything down without calling the shutdown handler or quitting the engine.
    if (!m_IsShutdown) Shutdown(ShutdownType::None);
}

void GameFrameworkRoot::AttachTo(engine::FrameLoop& loop) {
    using Step = void (GameFrameworkRoot::*)();
    const auto hook = [this, &loop](engine::FrameStage stage, Step step) {
        loop.Stage(stage).Subscribe([this, step, alive = std::weak_ptr<bool>(m_Alive)] {
            // The weak pointer must be tested first: m_IsShutdown is read through this, which may
            // already be destroyed when the loop still holds the subscription.
            if (!alive.expired() && !m_IsShutdown) (this->*step)();
        });
    };
    hook(engine::FrameStage::Timers, &GameFrameworkRoot::TickTimers);
    hook(engine::FrameStage::FrameworkUpdate, &GameFrameworkRoot::FrameworkUpdate);
    hook(engine::FrameStage::Events, &GameFrameworkRoot::DispatchEvents);
    m_Tween.AttachTo(loop);
}

void GameFrameworkRoot::TickTimers() { m_Timer.Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime()); }

void GameFrameworkRoot::FrameworkUpdate() {
    const float elapse = engine::Time::DeltaTime();
    const float realElapse = engine::Time::UnscaledDeltaTime();
    // The current procedure goes first, so what it changes is there before entities and forms
    // update in the same frame. The object pool and web requests take unscaled time and keep
    // counting when the scaled delta is 0.
    m_Procedure.Update(elapse, realElapse);
    m_Entity.Update(elapse, realElapse);
    m_UI.Update(elapse, realElapse);
    m_ObjectPool.Update(realElapse);
    m_WebRequest.Update(realElapse);
}

void GameFrameworkRoot::DispatchEvents() { m_Event.Update(); }

void GameFrameworkRoot::Shutdown(ShutdownType shutdownType) {
    if (m_IsShutdown) return;
    // Set before the teardown, so a Shutdown call made from within it, such as by a leaving
    // procedure, returns at once.
    m_IsShutdown = true;
    m_Procedure.Shutdown();
    m_Entity.Shutdown();
    m_UI.Shutdown();
    m_Sound.StopAllLoadedSounds();
    m_Sound.StopAllLoadingSounds();
    m_WebRequest.RemoveAllWebRequests();
    m_Timer.CancelAll();
    m_Tween.KillAll();
    m_Event.Shutdown();
    // Comes after the entity and UI components, which were built on this pool. The reference pool
    // is emptied last, so objects parked by the earlier steps are freed too.
    m_ObjectPool.Shutdown();
    ReferencePool::ClearAll();
    if (shutdownType == ShutdownType::None) return;
    if (m_ShutdownHandler) {
        const ShutdownHandler handler = m_ShutdownHandler;  // the handler may destroy this root
        handler(shutdownType);
    } else if (shutdownType == ShutdownType::Quit) {
        // Without a handler, Quit goes straight to the running engine and does nothing when there
        // is none.
        if (engine::Engine* running = engine::Engine::Current()) running->Quit();
    } else {
        engine::Log::Warning("Framework restart asked for, but no shutdown handler restarts the game.");
    }
}

}  // namespace appfw
