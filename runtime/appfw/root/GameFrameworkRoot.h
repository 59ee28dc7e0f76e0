// The framework root of a run: owns the application framework's components, ticks them in the frame
// loop's stages in a fixed order, and shuts them all down together (for a restart or the quit).
#pragma once

#include <functional>
#include <memory>

#include "runtime/appfw/datanode/DataNodeComponent.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/appfw/setting/ISettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/appfw/webrequest/WebRequestComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/web/WebService.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TweenManager.h"

namespace appfw {

enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };

// Makes the transfer helper of one web-request agent over the engine's web service.
using WebRequestAgentHelperFactory = std::function<std::unique_ptr<IWebRequestAgentHelper>(engine::WebService& web)>;

// What the root is built on; everything must outlive the root except the loop (see below).
struct GameFrameworkServices {
    engine::FrameLoop& Loop;
    engine::AssetSystem& Assets;
    engine::AudioSystem& Audio;
    const engine::ComponentRegistry& Registry;      // the game's components, by the names templates use
    std::unique_ptr<ISettingHelper> SettingHelper;  // null: settings kept in memory only
    engine::WebService* Web = nullptr;              // null: web requests wait until agents are added
    int WebRequestAgentCount = 1;                   // agents made over Web, each one transfer at a time
    WebRequestAgentHelperFactory MakeWebRequestAgentHelper;  // each agent's helper; null: the plain one
};

// One per run, main thread only. Built before the first frame; the game then adds its entity and form
// groups, gives the procedures to Procedure().Initialize and starts the entrance procedure.
//
// Every frame, with the scaled and real deltas of Time:
//   Timers:          the timer scheduler;
//   FrameworkUpdate: procedures, then entities, then forms; then object pools and web requests (real time);
//   Tweens:          the tween manager;
//   Events:          the event component dispatches what was fired queued until then.
// The loop's own scene holds the objects "Entity Instances" and "UI Form Instances" under which entities
// and forms live. The stage hooks are inert once the root is gone, so the loop may outlive it or die first.
class GameFrameworkRoot {
public:
    using ShutdownHandler = std::function<void(ShutdownType shutdownType)>;

    explicit GameFrameworkRoot(GameFrameworkServices services);
    // Shuts down (ShutdownType::None) when that has not happened yet.
    ~GameFrameworkRoot();
    GameFrameworkRoot(const GameFrameworkRoot&) = delete;
    GameFrameworkRoot& operator=(const GameFrameworkRoot&) = delete;

    EventComponent& Event() { return m_Event; }
    ObjectPoolComponent& ObjectPool() { return m_ObjectPool; }
    ResourceComponent& Resource() { return m_Resource; }
    DataNodeComponent& DataNode() { return m_DataNode; }
    DataTableComponent& DataTable() { return m_DataTable; }
    LocalizationComponent& Localization() { return m_Localization; }
    SettingComponent& Setting() { return m_Setting; }
    SoundComponent& Sound() { return m_Sound; }
    WebRequestComponent& WebRequest() { return m_WebRequest; }
    ProcedureManager& Procedure() { return m_Procedure; }
    EntityComponent& Entity() { return m_Entity; }
    UIComponent& UI() { return m_UI; }
    timer::TimerScheduler& Timer() { return m_Timer; }
    tween::TweenManager& Tween() { return m_Tween; }

    // Called by Shutdown for Restart and Quit, after the framework is down; it may destroy the root.
    // Without one, Quit ends the running engine's loop and Restart only logs a warning.
    void SetShutdownHandler(ShutdownHandler handler) { m_ShutdownHandler = std::move(handler); }

    // Once per run; later calls do nothing. In order: the current procedure leaves, every entity is
    // hidden and every form closed (isShutdown true), sounds stop, web requests, timers and tweens are
    // dropped, queued events are given back undelivered, the object pools release everything (the
    // parked instances are destroyed) and the reference pool frees its parked records. The stages then
    // tick nothing; Restart and Quit go to the shutdown handler.
    void Shutdown(ShutdownType shutdownType);
    bool IsShutdown() const { return m_IsShutdown; }

private:
    // Destroys its object with the root, after the components that keep objects under it.
    class SceneRoot {
    public:
        SceneRoot(engine::Scene& scene, const char* name);
        ~SceneRoot();
        SceneRoot(const SceneRoot&) = delete;
        SceneRoot& operator=(const SceneRoot&) = delete;
        engine::Transform& Transform() const { return m_Object->transform(); }

    private:
        engine::Ref<engine::GameObject> m_Object;
    };

    void AttachTo(engine::FrameLoop& loop);
    // The stage steps, with the frame's deltas from Time.
    void TickTimers();
    void FrameworkUpdate();
    void DispatchEvents();

    SceneRoot m_EntityRoot;
    SceneRoot m_UIRoot;
    EventComponent m_Event;
    ObjectPoolComponent m_ObjectPool;
    ResourceComponent m_Resource;
    DataNodeComponent m_DataNode;
    DataTableComponent m_DataTable;
    LocalizationComponent m_Localization;
    SettingComponent m_Setting;
    SoundComponent m_Sound;
    WebRequestComponent m_WebRequest;
    ProcedureManager m_Procedure;
    EntityComponent m_Entity;
    UIComponent m_UI;
    timer::TimerScheduler m_Timer;
    tween::TweenManager m_Tween;
    ShutdownHandler m_ShutdownHandler;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // held weakly by the stage hooks
    bool m_IsShutdown = false;
};

}  // namespace appfw
