// The main procedure's routing of the game-state event in the running game: a start takes the mode
// chosen in the game service (and keeps it as the player's last mode), the way home shuts it down and
// queues the daily sign-in when the network time is known and the player has not signed in that day.
#include <gtest/gtest.h>

#include "framework/core/QKTimeUtils.h"

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/startup/ProcedureMain.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/LoopbackTimePage.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// Fires game-state events into a running start-up world and reads the outcome from the main
// procedure's modes, the services and the pop-up queue. In both tests a small lambda fires the
// event and steps one frame before anything is checked. The services and the queue belong to the
// process, not to the world, so values put there outlive a test unless it puts them back.
TEST(ProcedureMainTest, StartGameAndBackToMain) {
    testing::StartupTestWorld world;
    world.RunToMain();
    const ProcedureMain* main = world.Framework().Procedure().GetProcedure<ProcedureMain>();
    ASSERT_NE(main, nullptr);
    const auto fire = [&world](GameState state) {
        world.Framework().Event().Fire(nullptr, GameStateChangeEventArgs::Create(state));
        // RunUntil tests its condition after a step, so a condition that is already true runs
        // exactly one frame.
        world.RunUntil([] { return true; });
    };

    // The mode has to be chosen before the event, because the start takes it from the game
    // service.
    GameService::Instance().SetCurrentMode(GameMode::TeamMode);
    fire(GameState::StartGame);
    ASSERT_NE(main->Modes().Current(), nullptr);
    EXPECT_EQ(main->Modes().Current()->GetGameMode(), GameMode::TeamMode);
    EXPECT_EQ(PlayerService::Instance().userData.lastGameMode, static_cast<int>(GameMode::TeamMode));
    EXPECT_TRUE(GameService::Instance().IsInGame);

    // Gives the roster an entry, so that the empty check below shows a clear and not a list that
    // was empty all along.
    FakeAIManager::Instance->FakeAIDataList().push_back(std::make_shared<FakeAIData>());
    fire(GameState::BackToMain);
    EXPECT_EQ(main->Modes().Current(), nullptr);
    // The mode can still be found after Current is null: going home stops it but keeps it
    // registered.
    EXPECT_FALSE(main->Modes().Find(GameMode::TeamMode)->IsRunning());
    EXPECT_FALSE(GameService::Instance().IsInGame);
    EXPECT_TRUE(FakeAIManager::Instance->FakeAIDataList().empty()) << "the roster is cleared";
}

TEST(ProcedureMainTest, BackToMainQueuesTheSignInOnlyWithNetworkTimeOnAnotherDay) {
    testing::LoopbackTimePage page;  // outlives the world: its connections close first
    testing::StartupTestWorld world;
    world.RunToMain();
    ASSERT_NE(FakeAIManager::Instance, nullptr);
    GMUserData& player = PlayerService::Instance().userData;
    const std::int64_t savedSignIn = player.mSignInTime;
    const auto backToMain = [&world] {
        // Emptied before each event, or a sign-in form left by the previous call would count as
        // queued by this one.
        UIManager::SetShowFormDict({});
        world.Framework().Event().Fire(nullptr, GameStateChangeEventArgs::Create(GameState::BackToMain));
        world.RunUntil([] { return true; });
        return !UIManager::ShowFormDict().empty() && UIManager::ShowFormDict().front().Id == UIFormId::SignInForm;
    };
    constexpr std::int64_t kDayMillis = 24 * 60 * 60 * 1000;
    // The page's date is in seconds and sign-in times are in milliseconds, hence the factor 1000.
    const std::int64_t netNow = testing::kPageDate * 1000;

    // A sign-in one day old would qualify, so only the unknown network time can hold the form back
    // here.
    player.mSignInTime = netNow - kDayMillis;
    EXPECT_FALSE(backToMain()) << "no network time, no sign-in";

    FakeAIManager::NetTimeUrl = page.Url();
    // The first call has no time to give yet. The reply needs frames to arrive, so the world runs
    // until the time is known and only then asks again.
    EXPECT_FALSE(FakeAIManager::Instance->GetNetTime());
    world.RunUntil([] { return QKTimeUtils::IsNetTime(); });
    ASSERT_TRUE(FakeAIManager::Instance->GetNetTime());

    struct Case {
        const char* name;
        std::int64_t signIn;
        bool queued;
    };
    // The first row lies 60,000 ms before the page's time and has to fall on the same day; the
    // second lies a full 86,400,000 ms before it.
    const Case cases[] = {
        {"signed in today", netNow - 60 * 1000, false},
        {"signed in yesterday", netNow - kDayMillis, true},
        {"never signed in", 0, true},
    };
    for (const Case& c : cases) {
        player.mSignInTime = c.signIn;
        EXPECT_EQ(backToMain(), c.queued) << c.name;
    }
    EXPECT_EQ(UIManager::ShowFormDict().size(), 1u) << "only the sign-in is queued on the way home";

    UIManager::SetShowFormDict({});
    player.mSignInTime = savedSignIn;
    QKTimeUtils::CheckNowTime();
}

}  // namespace
}  // namespace qk::main
