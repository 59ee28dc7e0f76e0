// The start-up scene's configuration picks the network time page before the roster's wake-up asks
// it: "NetTimeUrl" names the page, "off" asks none, whatever the built-in default page is.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "tests/game/battle/LoopbackTimePage.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

TEST(StartupNetTimeTest, TheSceneConfigurationPicksThePageBeforeTheFirstRequest) {
    testing::LoopbackTimePage page;  // outlives the engines: their connections close first
    struct Case {
        const char* name;
        std::string configured;
        std::string builtIn;  // the default page, replaced by the configured value
        int hits;
    };
    const Case cases[] = {
        {"a loopback page", page.Url(), "", 1},
        {"off", std::string(FakeAIManager::NetTimeOff), page.Url(), 0},
    };
    for (const Case& c : cases) {
        const std::string scene = testing::SceneWithNetTimeUrl(c.configured);
        ASSERT_FALSE(scene.empty()) << "the start-up scene has no configuration component";
        const testing::AssetOverlay assets({{testing::kStartupScene, scene}});
        const int before = page.Hits();
        {
            engine::EngineSettings settings;
            settings.application.headless = true;
            settings.silent = true;
            settings.assetFolder = assets.Path();
            engine::Time::SetFixedStep(1.0f / 60.0f);
            const std::unique_ptr<engine::Engine> running = engine::Engine::Create(settings);
            ASSERT_NE(running, nullptr);
            FakeAIManager::NetTimeUrl = c.builtIn;
            GameStartup game(*running, std::make_unique<appfw::MemorySettingHelper>());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            do {
                running->Step(1.0f / 60.0f);
            } while (running->Web().Count() > 0 && std::chrono::steady_clock::now() < deadline);
            EXPECT_EQ(page.Hits() - before, c.hits) << c.name;
            EXPECT_EQ(QKTimeUtils::IsNetTime(), c.hits > 0) << c.name;
        }
        QKTimeUtils::CheckNowTime();
    }
}

}  // namespace
}  // namespace qk::main
