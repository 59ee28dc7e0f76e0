// A battle's length on the real clock: it ends after its seconds of real frame time, however many
// frames that takes, rather than after a fixed-step count of frames.
#include <gtest/gtest.h>

#include <optional>

#include "app/snake/BattleRun.h"
#include "runtime/engine/time/Time.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace snake {
namespace {

TEST(BattleRunClockTest, OnTheRealClockTheBattleLastsItsSecondsAtAnyFrameRate) {
    struct Case {
        float frameSeconds;
        int frames;  // frames of play, the first of them at the start-up's fixed step
    };
    const Case cases[] = {{1.0f / 20.0f, 41}, {1.0f / 120.0f, 239}};
    for (const Case& c : cases) {
        qk::main::testing::StartupTestWorld world;
        auto& battle = world.Scene().GetScene().CreateGameObject("BattleRun").AddComponent<BattleRun>();
        battle.ModeName = "endless";
        battle.Seconds = 2;
        std::optional<BattleSummary> summary;
        battle.OnFinished = [&summary](const BattleSummary& finished) { summary = finished; };
        world.RunUntil([&battle] { return battle.IsRunning(); });
        ASSERT_TRUE(battle.IsRunning());
        engine::Time::SetFixedStep(0.0f);
        for (int frame = 0; frame < 1000 && !summary; ++frame) world.Engine().Step(c.frameSeconds);
        ASSERT_TRUE(summary.has_value()) << c.frameSeconds;
        EXPECT_NEAR(summary->frames, c.frames, 1) << c.frameSeconds;
    }
}

}  // namespace
}  // namespace snake
