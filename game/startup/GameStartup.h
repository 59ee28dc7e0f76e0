// Builds the game on a running engine: the component registry of every component the game's templates
// name, the framework root, and the start-up scene, whose entry then starts the procedures.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/appfw/root/GameFrameworkRoot.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class GameStartup {
public:
    static constexpr std::string_view StartupScenePath = "Assets/GameMain/QKResources/Scenes/GameMain.template";

    // Settings go to the helper given (null: the key/value store of the data folder). A start-up scene
    // that can not be loaded is an error in the log and IsStarted() stays false.
    explicit GameStartup(engine::Engine& engine, std::unique_ptr<appfw::ISettingHelper> settingHelper = nullptr);
    // The start-up scene goes before the framework root (the entry's registry is emptied first, so the
    // entry's own teardown does not reach the root's components).
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    bool IsStarted() const { return m_Scene.IsValid(); }
    appfw::GameFrameworkRoot& Framework() { return *m_Root; }
    engine::GameObject* Scene() const { return m_Scene.Get(); }

    // Every component type of the game and the engine, by its template name.
    static void RegisterComponents(engine::ComponentRegistry& registry, engine::AssetSystem& assets);

private:
    engine::Engine& m_Engine;
    engine::ComponentRegistry m_Registry;
    std::unique_ptr<appfw::GameFrameworkRoot> m_Root;
    engine::Ref<engine::GameObject> m_Scene;
};

}  // namespace qk::main
