// A headless engine running the real start-up scene over the build's asset folder (or a linked copy
// of it with some files replaced), with settings in memory, until the main procedure or another point.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/FakeAIManager.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main::testing {

// Throws when SNAKE_ASSETS names no folder: the test then fails with that reason instead of starting a
// game without its assets.
inline std::filesystem::path BuildAssets() {
    const char* folder = std::getenv("SNAKE_ASSETS");
    if (!folder || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("SNAKE_ASSETS must name the build's asset folder (ctest sets it), not '" +
                                 std::string(folder ? folder : "") + "'");
    }
    return folder;
}

// The asset folder with the given files (paths relative to it) replaced: everything else is a link into
// the build's folder, so nothing is copied.
class AssetOverlay {
public:
    using Files = std::map<std::string, std::string>;  // relative path -> content; empty content: removed

    explicit AssetOverlay(const Files& files) {
        Mirror(BuildAssets(), m_Folder.Path(), "", files);
        for (const auto& [path, content] : files) {
            if (content.empty()) continue;
            std::filesystem::create_directories((m_Folder.Path() / path).parent_path());
            std::ofstream(m_Folder.Path() / path, std::ios::binary) << content;
        }
    }
    const std::filesystem::path& Path() const { return m_Folder.Path(); }

private:
    // Links every entry of `from` into `to`, going into the folders that hold a replaced file.
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& prefix,
                       const Files& files) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string relative = prefix + entry.path().filename().string();
            bool onPath = false;
            bool replaced = false;
            for (const auto& [path, content] : files) {
                replaced = replaced || path == relative;
                onPath = onPath || path.starts_with(relative + "/");
            }
            if (replaced) continue;
            if (onPath) {
                Mirror(entry.path(), to / entry.path().filename(), relative + "/", files);
            } else {
                std::filesystem::create_directory_symlink(entry.path(), to / entry.path().filename());
            }
        }
    }

    test::TempFolder m_Folder;
};

inline constexpr const char* kStartupScene = "GameMain/QKResources/Scenes/GameMain.template";

// The build's start-up scene with the configuration component's custom value "NetTimeUrl" set (its other
// custom values kept); empty when the scene has no configuration component.
inline std::string SceneWithNetTimeUrl(const std::string& value) {
    std::ifstream file(BuildAssets() / kStartupScene, std::ios::binary);
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    if (!scene.is_object() || !scene.contains("components")) return {};
    for (nlohmann::json& component : scene["components"]) {
        if (component.value("type", "") != "QKConfigComponent") continue;
        component["fields"]["mCustomDic"]["NetTimeUrl"] = value;
        return scene.dump(1);
    }
    return {};
}

class StartupTestWorld {
public:
    // Loads run on the asset system's worker while fixed-step frames run as fast as they can, so a run
    // is bounded by wall-clock time rather than by a number of frames.
    static constexpr std::chrono::seconds kTimeLimit{20};

    // Saved settings the run starts with (name -> text).
    explicit StartupTestWorld(std::filesystem::path assets = BuildAssets(),
                              const std::map<std::string, std::string>& settings = {}) {
        auto helper = std::make_unique<appfw::MemorySettingHelper>();
        for (const auto& [name, text] : settings) helper->SetString(name, text);
        Start(std::move(assets), std::move(helper));
    }
    // A first start whose start-up ends at the main procedure: the build's assets without the battle's
    // loading screen, so that no guided first battle starts behind a test of the start-up or the battle
    // world, without the results screens, so that a player's death in such a test ends at the battle
    // service (the results would empty the battle's snake map), and without the home screen, so that
    // the way home shows no home snake.
    struct EndAtMain {};
    explicit StartupTestWorld(EndAtMain)
        : m_Overlay(std::make_unique<AssetOverlay>(AssetOverlay::Files{
              {"GameMain/QKResources/UI/Battle/Prefabs/LoadingForm.template", ""},
              {"GameMain/QKResources/UI/Home/Prefabs/HomeForm.template", ""},
              {"GameMain/QKResources/UI/Battle/Prefabs/CountingForm.template", ""},
              {"GameMain/QKResources/UI/Battle/Prefabs/CountingWinForm.template", ""}})) {
        Start(m_Overlay->Path(), std::make_unique<appfw::MemorySettingHelper>());
    }
    // Settings kept by the given helper, over the build's asset folder (or the given one).
    explicit StartupTestWorld(std::unique_ptr<appfw::ISettingHelper> settingHelper) {
        Start(BuildAssets(), std::move(settingHelper));
    }
    StartupTestWorld(std::filesystem::path assets, std::unique_ptr<appfw::ISettingHelper> settingHelper) {
        Start(std::move(assets), std::move(settingHelper));
    }
    ~StartupTestWorld() {
        m_Game.reset();
        m_Engine.reset();
    }

    // Runs frames of the frame loop (nothing is drawn) until the condition holds after a frame (or the
    // time limit).
    void RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        do {
            m_Engine->Step(1.0f / 60.0f);
            const std::string current = CurrentProcedure();
            if (!current.empty() && (m_Order.empty() || m_Order.back() != current)) m_Order.push_back(current);
        } while (!done() && std::chrono::steady_clock::now() < deadline);
    }
    void RunToMain() {
        RunUntil([this] { return InMain(); });
    }
    bool InMain() const { return CurrentProcedure() == "qk::main::ProcedureMain"; }
    std::string CurrentProcedure() const {
        const appfw::ProcedureBase* current = m_Game->Framework().Procedure().CurrentProcedure();
        return current ? appfw::ReadableTypeName(typeid(*current)) : std::string();
    }
    // Every procedure seen after a frame, in order, without repeats.
    const std::vector<std::string>& ProcedureOrder() const { return m_Order; }
    appfw::GameFrameworkRoot& Framework() { return m_Game->Framework(); }
    engine::Engine& Engine() { return *m_Engine; }
    engine::GameObject& Scene() { return *m_Game->Scene(); }
    const test::LogRecorder& Log() const { return m_Log; }

private:
    void Start(std::filesystem::path assets, std::unique_ptr<appfw::ISettingHelper> settingHelper) {
        // No run reaches the public time page: its fetches fail at once, unless a test points them at a
        // loopback server.
        FakeAIManager::NetTimeUrl.clear();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        // As the game seeds its one random source at launch: every world starts from the same draws,
        // whatever the tests before it drew.
        engine::Random::InitState(1);
        engine::EngineSettings engineSettings;
        engineSettings.application.headless = true;
        engineSettings.application.fixedStep = true;
        // Each frame waits for the loads it asked for, as the game's own fixed-step runs do, so a world
        // takes the same frames on a loaded machine as on an idle one.
        engineSettings.settleLoads = true;
        engineSettings.silent = true;
        engineSettings.assetFolder = std::move(assets);
        m_Engine = engine::Engine::Create(engineSettings);
        m_Game = std::make_unique<GameStartup>(*m_Engine, std::move(settingHelper));
    }

    std::unique_ptr<AssetOverlay> m_Overlay;  // the assets the world runs on, when not the build's own
    test::LogRecorder m_Log;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<GameStartup> m_Game;
    std::vector<std::string> m_Order;
};

}  // namespace qk::main::testing
