// Mode selection and the unlock notices over the home screen of a returning player: every mode button
// sets its mode, opens the loading screen, and the home screen starts the battle once and closes; the
// way home opens it again; the novice guide forces endless; the bonus start's video; two pending unlock
// notices chaining into the pop-up queue, and a notice without a home screen closing unflown.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/event/ActivityService.h"
#include "game/menus/GameSelectForm.h"
#include "game/menus/UnlockForm.h"
#include "game/progression/PlayerService.h"
#include "game/services/OtherDataService.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/menus/HomeTestWorld.h"

namespace qk::main {
namespace {

using testing::HomeTestWorld;

// Counts the game-state events fired while it lives.
class GameStates {
public:
    // The handler captures this, so the object has to stay where it was built for as long as the
    // subscription lasts.
    GameStates() {
        m_Token = GameEntryBase::Event->Subscribe(GameStateChangeEventArgs::EventId,
                                                  [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                                                      const auto* state = appfw::EventArgsAs<GameStateChangeEventArgs>(e, "test");
                                                      // The cast result is checked before use, and other
                                                      // states such as BackToMain pass without being
                                                      // counted.
                                                      if (state && state->gameState == GameState::StartGame) ++Started;
                                                  });
    }
    // Without this a later event would call a handler whose object is gone. The tests depend on
    // it, since they create the counter inside a loop in a world that lives on.
    ~GameStates() { GameEntryBase::Event->Unsubscribe(GameStateChangeEventArgs::EventId, m_Token); }
    int Started = 0;

private:
    // Identifies this subscription, so that the destructor removes this handler and no other.
    appfw::EventToken m_Token = 0;
};

// Plays the end of a battle: fires the state that leads home and returns once the home screen is
// there, ready for the next round.
void BackToMain(HomeTestWorld& world) {
    GameEntryBase::Event->Fire(nullptr, GameStateChangeEventArgs::Create(GameState::BackToMain));
    world.WaitForHome();
}

// Goes in through the home screen, which must be open and live before its button can be pressed.
// Null means that the press failed or that another form, or none, answered.
GameSelectForm* OpenModeSelection(HomeTestWorld& world) {
    world.WaitUntilLive();
    if (!HomeTestWorld::Press(*world.Home(), "Contain/MideleNode/BattleBtn")) return nullptr;
    world.Settle();
    return dynamic_cast<GameSelectForm*>(world.Form(UIFormId::GameSelectForm));
}

// One world serves all five modes, so each round also proves that the round before it left a
// usable home screen behind.
TEST(GameSelectFormTest, EveryModeStartsItsBattleOnceAndTheWayHomeOpensTheHomeScreen) {
    HomeTestWorld world;
    const std::string layout = "Contain/Scroll View/Viewport/Content/Layout/";
    // Each row pairs a mode's button with the node on the home screen's last-game button that has
    // to show after that mode was played.
    const struct {
        const char* button;
        GameMode mode;
        const char* badge;
    } cases[] = {
        {"EndLessMode/Button", GameMode::Endless, "EndlessNode"},
        {"TimeLimitMode/Button", GameMode::TimeLimit, "TimeNode"},
        {"SurvivalMode/Button", GameMode::Survival, "SurNode"},
        {"TeamMode/Button", GameMode::TeamMode, "TeamNode"},
        {"SpeedMode/Button", GameMode::SpeedMode, "SpeedNode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameSelectForm* select = OpenModeSelection(world);
        ASSERT_NE(select, nullptr);
        EXPECT_FALSE(select->transform().Find(layout + "ActivityMode")->gameObject().ActiveSelf()) << "no event runs";
        // Made anew in each round, after the selection has opened, so the expected count is 1 each
        // time and not a running total.
        GameStates states;
        ASSERT_TRUE(HomeTestWorld::Press(*select, layout + c.button));
        world.Settle();
        EXPECT_EQ(GameService::Instance().CurrentMode(), c.mode);
        EXPECT_NE(world.Form(UIFormId::LoadingForm), nullptr);
        EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr);
        // A tenth of a second beyond the home screen's own closing delay, so the check does not
        // fall on the exact moment of closing.
        world.Seconds(HomeForm::BattleCloseSeconds + 0.1f);
        EXPECT_EQ(world.Home(), nullptr) << "closed 0.5 s after the loading screen opened";
        // Exactly one start: zero would mean that the home screen closed without a battle, and two
        // that the start was fired again before it closed.
        EXPECT_EQ(states.Started, 1);
        BackToMain(world);
        ASSERT_NE(world.Home(), nullptr);
        const engine::Transform* badge = world.Home()->transform().Find("Contain/MideleNode/LastGameBtn/" + std::string(c.badge));
        EXPECT_TRUE(badge->gameObject().ActiveSelf()) << "the last-game button repeats the mode";
    }
    // The last-game button starts the stored mode (the speed battle just played).
    world.WaitUntilLive();
    // Changes the current mode to one that differs from the last battle. If SpeedMode is current
    // after the press, it must have come from the stored mode and not have been left over.
    GameService::Instance().SetCurrentMode(GameMode::Endless);
    GameStates states;
    ASSERT_TRUE(HomeTestWorld::Press(*world.Home(), "Contain/MideleNode/LastGameBtn"));
    world.Seconds(HomeForm::BattleCloseSeconds + 0.2f);
    EXPECT_EQ(GameService::Instance().CurrentMode(), GameMode::SpeedMode);
    EXPECT_EQ(states.Started, 1);
    EXPECT_EQ(world.Home(), nullptr);
    EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
}

// First a player still in the guide, for whom the selection must not wait for a choice, then two
// rounds of the bonus start: one in an ordinary mode and one in the event mode.
TEST(GameSelectFormTest, TheNoviceGuideForcesEndlessAndTheBigStartCountsOnlyEventBattles) {
    HomeTestWorld world;
    world.WaitUntilLive();
    // False stands for a player who has not finished the guide. TeamMode is set next so that the
    // forced change to Endless can be seen.
    PlayerService::Instance().userData.isNoviceGuide = false;
    GameService::Instance().SetCurrentMode(GameMode::TeamMode);
    UIExtension::OpenUIForm(world.UI(), UIFormId::GameSelectForm, {});
    world.Settle();
    EXPECT_EQ(GameService::Instance().CurrentMode(), GameMode::Endless);
    EXPECT_NE(world.Form(UIFormId::LoadingForm), nullptr);
    EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr);
    // Set back, or the selection opened in the rounds below would leave for the loading screen by
    // itself again.
    PlayerService::Instance().userData.isNoviceGuide = true;

    ActivityService& activity = ActivityService::Instance();
    for (const GameMode mode : {GameMode::TeamMode, GameMode::ActivityMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each round begins in the loading screen left by the step before it, so the way home
        // comes first.
        BackToMain(world);
        GameService::Instance().SetCurrentMode(mode);
        // Cleared so that the bonus of the previous round cannot satisfy this round's check.
        FakeAIManager::Instance->PlayerScore = 0;
        GameSelectForm* select = OpenModeSelection(world);
        ASSERT_NE(select, nullptr);
        // A start of 1 and a finish at the beginning of 2100, both in seconds, make a window that
        // holds the present whenever the test runs.
        activity.InitActivityData(R"({"ActivityId":112,"StartTime":1,"FinishTime":4102444800})");
        // Read after the event data goes in and before the presses, so the difference below comes
        // from this battle alone.
        const int counted = activity.ActivityTemplateData().PlayGames;
        ASSERT_TRUE(HomeTestWorld::Press(*select, "Contain/BigBtn"));
        ASSERT_TRUE(HomeTestWorld::Press(*select, "Contain/BigBtn"));  // a second press while the video plays
        // Waits for the loading screen instead of a fixed time, so the video's length does not
        // matter.
        world.World().RunUntil([&] { return world.Form(UIFormId::LoadingForm) != nullptr; });
        EXPECT_EQ(FakeAIManager::Instance->PlayerScore, GameSelectForm::BigStartScore);
        EXPECT_EQ(GameService::Instance().CurrentMode(), mode) << "the mode is kept";
        // The event's count rises by 1 in ActivityMode and stays put in TeamMode. The two presses
        // above must not make it 2.
        EXPECT_EQ(activity.ActivityTemplateData().PlayGames, counted + (mode == GameMode::ActivityMode ? 1 : 0));
        // Replaces the event with JSON null, so the second round does not open its selection with
        // the first round's window already in force.
        activity.InitActivityData("null");
    }
}

// A round trip: selection, league, selection again, then closed. The detail button sets the mode
// as a battle button would, yet no loading screen may follow.
TEST(GameSelectFormTest, TheLeagueDetailOpensTheLeagueWhichReopensModeSelection) {
    HomeTestWorld world;
    GameSelectForm* select = OpenModeSelection(world);
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(HomeTestWorld::Press(*select, "Contain/Scroll View/Viewport/Content/Layout/SurvivalMode/DetailBtn"));
    world.Settle();
    EXPECT_EQ(GameService::Instance().CurrentMode(), GameMode::Survival);
    EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr);
    UGuiForm* league = world.Form(UIFormId::RankForm);
    ASSERT_NE(league, nullptr);
    ASSERT_TRUE(HomeTestWorld::Press(*league, "Contain/Btn_Close"));
    // Closing the league and reopening the selection take time, so half a second runs before the
    // world settles.
    world.Seconds(0.5f);
    world.Settle();
    // The pointer is fetched again, because the selection it pointed to closed when the league
    // opened.
    select = dynamic_cast<GameSelectForm*>(world.Form(UIFormId::GameSelectForm));
    ASSERT_NE(select, nullptr) << "the league's close opens mode selection again";
    ASSERT_TRUE(HomeTestWorld::Press(*select, "Contain/Btn_Close"));
    world.Settle();
    EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr);
    EXPECT_EQ(world.Form(UIFormId::LoadingForm), nullptr) << "closing starts nothing";
}

// The first part has a home screen and two pending notices; the second opens a notice with no home
// screen, where there is nothing for it to fly to.
TEST(UnlockFormTest, TwoPendingNoticesChainIntoThePopUpQueueAndAnUnflownOneStillCloses) {
    HomeTestWorld world;
    world.WaitUntilLive();
    OtherDataService& unlocks = OtherDataService::Instance();
    // The order of this list is the order in which the notices are expected, and the loop below
    // walks the same two features.
    unlocks.ShowFormList = {static_cast<int>(UIFormId::SevenDayTaskForm), static_cast<int>(UIFormId::ChallengeForm)};
    // The list was filled after the home screen had opened, so the screen is opened again to take
    // it up. The notices come after its entry wait, hence the time that follows.
    world.Reopen();
    world.Seconds(HomeForm::EntryWaitSeconds + 0.1f);
    world.Settle();
    for (const UIFormId feature : {UIFormId::SevenDayTaskForm, UIFormId::ChallengeForm}) {
        SCOPED_TRACE(static_cast<int>(feature));
        auto* notice = dynamic_cast<UnlockForm*>(world.Form(UIFormId::UnlockForm));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->Feature(), feature);
        const std::string tip = notice->transform().Find("Contain/ContentNode/Slider/Text_Tip")
                                    ->gameObject().GetComponent<engine::Text>()->GetText();
        // The tip must name the feature in words, which shows that the notice describes its own
        // feature and not just that it carries the right id.
        EXPECT_NE(tip.find(feature == UIFormId::ChallengeForm ? "Challenges" : "Seven-Day Tasks"), std::string::npos) << tip;
        // Pressed twice in a row: the notice must still be in flight, and the next round must find
        // the second feature, which a repeated press must not have skipped.
        ASSERT_TRUE(HomeTestWorld::Press(*notice, "Contain/Button_Continue"));
        ASSERT_TRUE(HomeTestWorld::Press(*notice, "Contain/Button_Continue"));
        EXPECT_TRUE(notice->Flying());
        // Both notices use the same form id, so waiting for the form to disappear could miss the
        // moment when one follows the other. The wait therefore also ends when the shown feature
        // changes.
        world.World().RunUntil([&] {
            const auto* shown = dynamic_cast<UnlockForm*>(world.Form(UIFormId::UnlockForm));
            return !shown || shown->Feature() != feature;
        });
    }
    world.Settle();
    EXPECT_EQ(world.Form(UIFormId::UnlockForm), nullptr);
    // Shown notices leave the pending list, so the same ones would not come up again on the next
    // return home.
    EXPECT_TRUE(unlocks.ShowFormList.empty());
    EXPECT_FALSE(UIManager::HasPopUp()) << "the last notice let the queue go on";

    UIExtension::CloseUIForm(world.UI(), UIFormId::HomeForm);
    UIExtension::OpenUIForm(world.UI(), UIFormId::UnlockForm, UIFormId::RankForm);
    world.Settle();
    auto* notice = dynamic_cast<UnlockForm*>(world.Form(UIFormId::UnlockForm));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(HomeTestWorld::Press(*notice, "Contain/Button_Continue"));
    // The flight delay and the growing time, plus 0.4 seconds for the closing itself.
    world.Seconds(UnlockForm::FlyDelaySeconds + UnlockForm::GrowSeconds + 0.4f);
    EXPECT_EQ(world.Form(UIFormId::UnlockForm), nullptr) << "no home screen: it closes once grown";
}

}  // namespace
}  // namespace qk::main
