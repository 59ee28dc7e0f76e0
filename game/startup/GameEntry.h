// The game's entry component: fills the framework registry when the start-up scene starts, adds the
// game's own components, sets up the framework's groups and procedures, runs the one-second
// online-time tick, and forwards pause and quit notices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/platform/AnalyticsBase.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {
class GameFrameworkRoot;
}

namespace qk::main {

class BuiltinDataComponent;
class PlatformComponent;
class BuiltinDataComponentGame;
class PoolComponent;

// One object of the start-up scene (its root), alive for the whole run. Main thread only. The static
// entries are set once when it starts (the configuration already when it wakes) and read by the whole
// game; the scene objects are held by checked reference. Its children "Builtin/UI/UICamera", "Builtin/UI/UI Form Instances" and "Customs/Pool"
// carry the UI camera, the canvas scaler and the pool component; one that is missing is an error in
// the log and leaves its entry empty.
class GameEntry : public engine::Behaviour<GameEntry, GameEntryBase> {
public:
    // The framework the registry is filled from; set by the game's start-up before the scene is built.
    static inline appfw::GameFrameworkRoot* Framework = nullptr;

    // The component types that templates name, by name; set with Framework.
    static inline const engine::ComponentRegistry* Registry = nullptr;

    // The game's platform component, also registered as GameEntryBase::Platform.
    static inline engine::Ref<PlatformComponent> Platform;
    static inline engine::Ref<BuiltinDataComponent> BuiltinData;
    static inline engine::Ref<BuiltinDataComponentGame> BuiltinDataGame;
    static inline engine::Ref<PoolComponent> Pool;
    static inline std::unique_ptr<AnalyticsBase> Analytics;  // the analytics object of the run
    static inline float OriginalMatchWidthOrHeight = 0.0f;  // the canvas scaler's match value at start

    // The online-time tick, once a second from start (the first at once). Every tick is one second of
    // online time; the tick that takes currentOLTime past maxOLTime (the 61st since the last minute, so a
    // minute every 61 seconds) is one online minute and restarts the count.
    void TimeRepeat();
    float currentOLTime = 0.0f;
    float maxOLTime = 60.0f;
    // This run's totals of the tick, for diagnostics.
    int OnlineSeconds() const { return m_OnlineSeconds; }
    int OnlineMinutes() const { return m_OnlineMinutes; }

    // "procedures" (names in order), "entranceProcedure", "entityGroups", "uiGroups" (depth = place in
    // the list), "soundGroups" with "soundGroupAgents" (agents per group, 1 when not given).
    void ReadFields(engine::TemplateFields& fields);

protected:
    // Registers the scene's configuration component as it wakes, before the objects below it wake: the
    // roster's wake-up asks the network time page that the configuration names.
    void Awake() override;
    // While enabled, atlases that the engine's sprite atlas manager is asked for late are loaded by the
    // game's atlas loader (UIUtils::ReplaceAtlas, root "UI") and handed back to the manager.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Send the framework's notices, GameEntryBase::mApplicationPause (only while a platform component
    // is registered) and mApplicationQuit.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void InitBuiltinComponents();
    void InitCustomComponents();
    void InitFrameworkGroups() const;
    void StartProcedures() const;

    std::vector<std::string> m_Procedures;
    std::string m_EntranceProcedure;
    std::vector<std::string> m_EntityGroups;
    std::vector<std::string> m_UIGroups;
    std::vector<std::string> m_SoundGroups;
    std::vector<int> m_SoundGroupAgents;
    engine::SubscriptionToken m_AtlasRequested = 0;
    int m_OnlineSeconds = 0;
    int m_OnlineMinutes = 0;
};

}  // namespace qk::main
