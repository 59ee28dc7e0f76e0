// The entry's one-second online-time tick on the game clock (the first tick at once, a minute on
// every 61st tick), its pause notice, its late atlas loading and the platform glue's reach to the
// services above, in the real start-up scene.
#include <gtest/gtest.h>

#include <optional>

#include "framework/core/QKModelBase.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/startup/GameEntry.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// Runs the real start-up scene in a StartupTestWorld and watches what GameEntry does from there.
// The tests move the frame loop on with RunUntil, then either read the entry's counters or send in
// an event from outside: a native message, an application pause or an atlas request. The effects
// are read where they land, in the player record, the audio system or the sprite callback.
TEST(GameEntryTest, OnlineMinuteOnEvery61stTick) {
    testing::StartupTestWorld world;
    const GameEntry* entry = world.Scene().GetComponent<GameEntry>();
    ASSERT_NE(entry, nullptr);
    // Ticks at 0, 1, 2, ... seconds of game time; the entry started in the first frame, at time 0.
    struct Checkpoint {
        float seconds;
        int ticks;
        int minutes;
    };
    // The checkpoints lie half a second off the ticks, so frame timing cannot blur the count. At
    // 59.5 s the ticks 0 to 59 have run, which makes 60. The 61st, at 60 s, brings the first
    // minute, and the 122nd, at 121 s, the second.
    const Checkpoint checkpoints[] = {{0.5f, 1, 0}, {59.5f, 60, 0}, {60.5f, 61, 1}, {120.5f, 121, 1}, {121.5f, 122, 2}};
    for (const Checkpoint& c : checkpoints) {
        world.RunUntil([&c] { return engine::Time::GetTime() >= c.seconds; });
        EXPECT_EQ(entry->OnlineSeconds(), c.ticks) << "at " << c.seconds << " s";
        EXPECT_EQ(entry->OnlineMinutes(), c.minutes) << "at " << c.seconds << " s";
    }
    EXPECT_EQ(entry->currentOLTime, 0.0f);
}

TEST(GameEntryTest, ARewardedVideoPaidOutReachesThePlayerRecord) {
    testing::StartupTestWorld world;
    world.RunUntil([] { return true; });
    PlatformComponent* platform = PlatformComponent::Current();
    ASSERT_NE(platform, nullptr);
    // The player record belongs to a singleton, so the test compares with the count before the
    // message and not with a fixed number.
    const int before = PlayerService::Instance().userData.mRewardAdShowTimes;
    platform->ReceiveNativeMessage(
        "OnVideoAdReward",
        QKModelBase::Serialization(QKAdData(AdsType::AT_RewardVideo, "sp01", CallBackStatus::CALL_SUCCESS)));
    EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, before + 1);
}

TEST(GameEntryTest, PauseStopsTheAudioAndNeedsAPlatformForTheNotice) {
    testing::StartupTestWorld world;
    world.RunUntil([] { return true; });
    int notices = 0;
    const auto token = GameEntry::mApplicationPause.Subscribe([&notices](bool) { ++notices; });
    world.Engine().Loop().NotifyApplicationPause(true);
    EXPECT_TRUE(world.Engine().Audio().IsPaused());
    // The audio pauses in either case, but the notice goes out only when a platform component is
    // registered.
    EXPECT_EQ(notices, GameEntryBase::Platform ? 1 : 0);
    world.Engine().Loop().NotifyApplicationPause(false);
    EXPECT_FALSE(world.Engine().Audio().IsPaused());
    // The subscription sits on a static member and its callback refers to the local counter, so it
    // must be removed before the test returns.
    GameEntry::mApplicationPause.Unsubscribe(token);
}

TEST(GameEntryTest, LateAtlasRequestsAreLoadedFromTheUIRootWhileEnabled) {
    testing::StartupTestWorld world;
    world.RunUntil([] { return true; });
    engine::SpriteAtlasManager& atlases = world.Engine().Assets().Atlases();
    ASSERT_EQ(atlases.Find("Prop"), nullptr) << "pick an atlas the start-up scene does not load";
    std::optional<engine::Sprite> found;
    // The sprite arrives in a later frame. A null result is turned into an empty sprite so that
    // the wait below ends on failure too, and IsEmpty then tells the two apart.
    atlases.RequestSprite("Prop", "ui_Prop_7", [&found](const engine::Sprite* sprite) {
        found = sprite ? *sprite : engine::Sprite{};
    });
    world.RunUntil([&found] { return found.has_value(); });
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(found->IsEmpty());

    world.Scene().GetComponent<GameEntry>()->SetEnabled(false);
    EXPECT_TRUE(atlases.AtlasRequested().Empty()) << "disabled, the entry no longer handles them";
}

}  // namespace
}  // namespace qk::main
