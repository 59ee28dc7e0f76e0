// The registry through which the whole game reaches the framework's components, the in-house ones,
// the cameras and the canvas scaler; also the framework's shutdown, the language switch and the one
// reset of the process-wide state.
#pragma once

#include <cstdint>

#include "framework/core/FrameworkComponents.h"
#include "runtime/appfw/localization/Language.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {
class DataNodeComponent;
class DataTableComponent;
class EventComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureManager;
class SettingComponent;
}  // namespace appfw

namespace timer {
class TimerScheduler;
}

namespace qk {

class PlatformComponentBase;
class QKConfigComponent;

// The framework's shutdown types, as the game asks for them.
enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };

// A scene component whose members are all static. Main thread only. The game's entry (a subclass) fills
// the registry once when the start-up scene starts; entries are null until then and stay until the
// process state is reset (the game's shutdown, each test).
// Ownership: the framework components are owned by the game's entry and merely named here; the scene
// components (platform, configuration, cameras, canvas scaler) are held by checked reference, so a
// destroyed one reads as null instead of dangling.
class GameEntryBase : public engine::Behaviour<GameEntryBase> {
public:
    static inline appfw::BaseComponent* Base = nullptr;
    static inline appfw::DataNodeComponent* DataNode = nullptr;
    static inline appfw::DataTableComponent* DataTable = nullptr;
    static inline appfw::DebuggerComponent* Debugger = nullptr;
    static inline appfw::DownloadComponent* Download = nullptr;
    static inline appfw::EntityComponent* Entity = nullptr;
    static inline appfw::EventComponent* Event = nullptr;
    static inline appfw::FsmComponent* Fsm = nullptr;
    static inline appfw::LocalizationComponent* Localization = nullptr;
    static inline appfw::NetworkComponent* Network = nullptr;
    static inline appfw::ObjectPoolComponent* ObjectPool = nullptr;
    static inline appfw::ProcedureManager* Procedure = nullptr;
    static inline appfw::ResourceComponent* Resource = nullptr;
    static inline appfw::SceneComponent* Scene = nullptr;
    static inline appfw::SettingComponent* Setting = nullptr;
    static inline appfw::SoundComponent* Sound = nullptr;
    static inline appfw::UIComponent* UI = nullptr;
    static inline appfw::WebRequestComponent* WebRequest = nullptr;
    static inline appfw::ConfigComponent* Config = nullptr;
    // The game's timer scheduler (delayed and repeating callbacks), ticked by the game's entry each
    // frame. Services that tick (the server command queue) register on it with their own owner.
    static inline timer::TimerScheduler* Timer = nullptr;
    static inline engine::Ref<PlatformComponentBase> Platform;
    static inline engine::Ref<QKConfigComponent> QKConfig;
    static inline engine::Ref<engine::Camera> UICamera;
    static inline engine::Ref<engine::Camera> MainCamera;
    // Its reference resolution and scale are read by UI and battle code.
    static inline engine::Ref<engine::CanvasScaler> CanvasScaler;

    // The pause notice (true: the application goes to the background) and the quit notice, sent by the
    // game's entry; services that save on them subscribe here, below the game's start-up. Subscribers
    // unsubscribe before they go.
    static inline engine::Signal<bool> mApplicationPause;
    static inline engine::Signal<> mApplicationQuit;

    // Run once when the game's code is loaded: empties Base through Platform and Timer. QKConfig, the
    // cameras and the canvas scaler keep what they hold.
    static void Init();

    // The one reset point of the process-wide state: the game's shutdown and every test use it. Call
    // it while the registered components are still alive: the service singletons are destroyed first
    // (newest first; their destructors still reach the registry and all other state), then the
    // notification channel's subscriptions are dropped from the registered event component, then
    // every registry entry is emptied (QKConfig, the cameras and the scaler too; handles taken before
    // read as null), then the resets added to ProcessStateResets run in their order (the image caches
    // among them: a load they wait for would never answer), and last engine::ResetProcessState.
    static void ResetProcessState();

    // Counts the resets (Init and ResetProcessState); a RegisteredRef taken before one is stale.
    static std::uint64_t Epoch() { return s_Epoch; }

    // Restart and Quit first empty the caches (ProcessStateResets::RunCaches). Every type then shuts
    // the framework core down (procedures leave, queued events are dropped, pools released); Quit also
    // ends the engine's run. Reloading the start-up scene on Restart is the game entry's own step.
    static void Shutdown(ShutdownType shutdownType);

    // Sets the localisation component's language, then has the configuration component load the
    // dictionary "Default" of that language. Logs an error and does nothing without those components.
    static void SetLanguage(appfw::Language language);

protected:
    // Destroying the entry shuts the framework core down.
    void OnDestroy() override;

private:
    static void ShutdownFramework();

    static inline std::uint64_t s_Epoch = 1;
};

// A checked handle to a framework component named by the registry, for services that outlive a
// registration (singletons, queues): it reaches the component only while the registry still names that
// same component and has not been reset since it was taken; otherwise it reads as null.
// Take it as RegisteredRef(GameEntryBase::Event).
template <class T>
class RegisteredRef {
public:
    RegisteredRef() = default;
    explicit RegisteredRef(T*& entry) : m_Entry(&entry), m_Target(entry), m_Epoch(GameEntryBase::Epoch()) {}

    T* Get() const {
        if (!m_Entry || m_Epoch != GameEntryBase::Epoch() || *m_Entry != m_Target) return nullptr;
        return m_Target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = RegisteredRef(); }

private:
    T** m_Entry = nullptr;  // the registry's static entry, which lives for the process
    T* m_Target = nullptr;  // compared only, never followed unless the entry still names it
    std::uint64_t m_Epoch = 0;
};

}  // namespace qk
