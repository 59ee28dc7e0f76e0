// The loading screen on its shipped template over the real start-up: the timeline of every mode (the
// previous battle cleared at opening, ReStart after 0.5 s, the HUD opened, the snakes free to move at
// 3.5 s, 2 s in the guided first battle), the team mode's match panel, what the clean-up of a previous
// battle keeps, and the steps that still run after the form closes itself from its own sequence.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/BattleTimers.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/LoadingForm.h"
#include "game/battle_ui/MatchIngItem.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/game/battle_ui/BattleScreenWorld.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

using testing::BattleScreenWorld;

// Starts real battles and measures the loading screen by the clock: the world notes when the form
// opened and when each game state first came, the tests run frames until a state or form appears,
// then compare the differences. Most checks depend on the moment they are made, since the form
// closes itself shortly after LoadFinish and its parts can be read only before that. Steps happen
// on whole frames, so times may differ by up to one and a half of them.
constexpr float kTolerance = 1.5f * BattleScreenWorld::kFrame;

// Null before the form opens and after it has closed, so callers look it up again instead of
// keeping the pointer across the closing.
LoadingForm* Loading(const BattleScreenWorld& world) {
    return dynamic_cast<LoadingForm*>(UIExtension::GetUIForm(world.UI(), UIFormId::LoadingForm));
}

TEST(LoadingFormTest, EveryModeClearsRestartsOpensTheHudAndMovesOnItsTimeline) {
    struct Case {
        const char* what;
        GameMode mode;
        bool tutorialDone;
        float duration;
    };
    // The duration depends on the tutorial, not on the mode: endless appears twice, with 3.5 s
    // once the tutorial is done and 2 s before.
    const Case cases[] = {
        {"endless", GameMode::Endless, true, 3.5f},       {"survival", GameMode::Survival, true, 3.5f},
        {"time limit", GameMode::TimeLimit, true, 3.5f},  {"team", GameMode::TeamMode, true, 3.5f},
        {"speed", GameMode::SpeedMode, true, 3.5f},       {"event", GameMode::ActivityMode, true, 3.5f},
        {"guided first battle", GameMode::Endless, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so that the first times of the states belong to this battle
        // alone.
        BattleScreenWorld world(c.tutorialDone);
        // The first start's own battle is opened by the start-up loading layer, every other by its caller.
        const std::optional<float> opened = c.tutorialDone ? world.StartBattle(c.mode) : world.WaitForLoadingForm();
        ASSERT_TRUE(opened.has_value());
        ASSERT_NE(Loading(world), nullptr);
        EXPECT_FLOAT_EQ(Loading(world)->Duration, c.duration);
        // The snakes must stand still from the opening until the screen is done; the same flag is
        // checked again after LoadFinish.
        EXPECT_FALSE(GameService::Instance().CanMove);

        std::optional<float> hudSeen;
        world.RunUntil([&] {
            // Asked for: its template may still be on its way from the asset worker.
            const bool hud = world.Has(UIFormId::BattleForm) || UIExtension::IsLoadingUIForm(world.UI(), UIFormId::BattleForm);
            // The condition runs again and again, so only the first sighting of the HUD is kept.
            if (!hudSeen && hud) hudSeen = engine::Time::GetTime();
            return world.FirstState(GameState::LoadFinish).has_value();
        });
        const std::optional<float> restart = world.FirstState(GameState::ReStart);
        const std::optional<float> loaded = world.FirstState(GameState::LoadFinish);
        // All three times are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(restart && loaded && hudSeen);
        // With the form opened at time t, ReStart is due at t + 0.5 s and LoadFinish at t + 3.5 s,
        // or t + 2 s in the guided battle. Both are measured from the opening, so an error in one
        // does not carry over into the other.
        EXPECT_NEAR(*restart - *opened, LoadingForm::ClearSeconds, kTolerance);
        EXPECT_NEAR(*hudSeen, *restart, kTolerance) << "the roster's callback opens the HUD";
        EXPECT_NEAR(*loaded - *opened, c.duration, kTolerance);
        EXPECT_TRUE(GameService::Instance().CanMove);
        ASSERT_NE(FakeAIManager::Instance, nullptr);
        EXPECT_TRUE(FakeAIManager::Instance->Start) << "the roster has built the battle";
        // LoadFinish comes before the form is gone; two frames leave it time to close.
        world.Frames(2);
        EXPECT_FALSE(world.Has(UIFormId::LoadingForm));
        EXPECT_EQ(BattleScreenWorld::s_Invincible, 5) << "every snake starts invincible";
        // Only the guided first battle's loading screen lets the start-up loading layer go.
        EXPECT_EQ(world.CloseLoadingAt.has_value(), !c.tutorialDone);
        EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
    }
}

TEST(LoadingFormTest, TheProgressBarStartsHalfASecondInAndFillsBeforeTheFormHides) {
    BattleScreenWorld world(true);
    ASSERT_TRUE(world.StartBattle(GameMode::Endless));
    // These pointers belong to the form's own objects, so they may be used only while it is open.
    const auto* slider = Loading(world)->transform().Find("Image_BG/Slider")->gameObject().GetComponent<engine::Slider>();
    const auto* label = Loading(world)->transform().Find("Image_BG/Slider/Text")->gameObject().GetComponent<engine::Text>();
    // The bar does not begin at zero: half a second of 3.5 s is 0.143, shown as 14%. The tolerance
    // of 0.02 is about 0.07 s, some four frames.
    EXPECT_NEAR(slider->Value(), 0.5f / 3.5f, 0.02f);
    EXPECT_EQ(label->GetText(), "14%");
    world.Frames(181);  // 3.0 s after the bar's 0.5 s start: full, half a second before the form hides
    // The slider goes with the form, so the form must still be up before its value is read.
    ASSERT_NE(Loading(world), nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST(LoadingFormTest, TheTeamPanelsShowThePlayerAtOnceInHisTeamsColour) {
    BattleScreenWorld world(true);
    ASSERT_TRUE(world.StartBattle(GameMode::TeamMode));
    const LoadingForm& form = *Loading(world);
    // Team mode shows the match panel in place of the usual background with its progress bar.
    EXPECT_TRUE(form.transform().Find("MatchIngNode")->gameObject().ActiveSelf());
    EXPECT_FALSE(form.transform().Find("Image_BG")->gameObject().ActiveSelf());
    // Only the bounds are checked, so the value may differ from run to run within 2 to 4.
    EXPECT_GE(form.mTargetTime, 2.0f);
    EXPECT_LE(form.mTargetTime, 4.0f);
    world.RunUntil([&] { return world.FirstState(GameState::ReStart).has_value(); });

    int playerRows = 0;
    int filled = 0;
    for (int team = 1; team <= 3; ++team) {
        for (const auto& row : form.Rows(team)) {
            // A row without data is still waiting for its snake; at ReStart that is every row but
            // the player's.
            if (!row->Data()) continue;
            ++filled;
            EXPECT_TRUE(row->Data()->IsPlayer) << "only the player's row is there without a wait";
            EXPECT_EQ(row->Data()->TeamType, team);
            ++playerRows;
        }
    }
    EXPECT_EQ(playerRows, 1);
    EXPECT_EQ(filled, 1);

    FakeAIData player(0, "me", 0);
    player.IsPlayer = true;
    FakeAIData other(1, "them", 0);
    struct Case {
        FakeAIData entry;
        int team;
        engine::Color colour;
    };
    // The player's name takes his team's colour: green for 1, yellow for 2, red for 3. Every other
    // name is white, whatever its team.
    const Case colours[] = {{player, 1, {0, 1, 0, 1}}, {player, 2, {1, 0.92156863f, 0.015686275f, 1}},
                            {player, 3, {1, 0, 0, 1}}, {other, 1, {1, 1, 1, 1}}, {other, 3, {1, 1, 1, 1}}};
    // Taken by value, because the team is written into the entry while the table is const.
    for (Case c : colours) {
        c.entry.TeamType = c.team;
        EXPECT_EQ(MatchIngItem::NameColour(c.entry), c.colour) << c.entry.Name << " " << c.team;
    }
    // The rows are read right after this wait, with no frame between, because the form closes soon
    // after LoadFinish and the reference to it would then no longer serve.
    world.RunUntil([&] { return world.FirstState(GameState::LoadFinish).has_value(); });
    for (int team = 1; team <= 3; ++team)
        for (const auto& row : form.Rows(team)) EXPECT_EQ(row->Data(), nullptr) << "closing empties every row";
}

TEST(LoadingFormTest, TheScreenStaysAboveTheBattleFormsOpenedBehindIt) {
    BattleScreenWorld world(true);
    // At hand, so that the HUD opens while the screen still shows rather than when its template arrives.
    testing::HudTestWorld::Preload("Assets/GameMain/QKResources/UI/Battle/Prefabs/BattleForm.template");
    ASSERT_TRUE(world.StartBattle(GameMode::TeamMode));
    world.RunUntil([&] { return world.Has(UIFormId::BattleForm); });
    ASSERT_NE(Loading(world), nullptr);
    const engine::Canvas* loading = Loading(world)->CachedCanvas();
    ASSERT_NE(loading, nullptr);
    int battleForms = 0;
    for (appfw::UIFormLogic* logic : world.UI()->GetAllLoadedUIForms()) {
        const auto* form = dynamic_cast<const UGuiForm*>(logic);
        // Skips the loading screen itself, forms of another kind and forms without a canvas, which
        // have no sorting order to compare.
        if (!form || form == Loading(world) || !form->CachedCanvas()) continue;
        ++battleForms;
        // Strictly below: with equal orders the loading screen would not be sure to cover the
        // other form.
        EXPECT_LT(form->CachedCanvas()->SortingOrder(), loading->SortingOrder()) << form->gameObject().Name();
    }
    // Without this the test would pass when the loop had found no form to compare.
    EXPECT_GE(battleForms, 1) << "the HUD";
}

TEST(LoadingFormTest, ClearingTheLastBattleClosesItsHudAndCancelsOnlyItsTimers) {
    BattleScreenWorld world(true);
    ASSERT_TRUE(world.StartBattle(GameMode::Endless));
    world.RunUntil([&] { return world.FirstState(GameState::LoadFinish).has_value(); });
    // A second wait, since LoadFinish can come before the HUD's template has arrived.
    world.RunUntil([&] { return world.Has(UIFormId::BattleForm); });
    ASSERT_TRUE(world.Has(UIFormId::BattleForm));
    int battleFired = 0;
    int homeFired = 0;
    // Both timers run 30 s, far longer than the rest of the test, so neither ends by itself. They
    // differ only in where they were started: one through BattleTimers, the other directly on the
    // shared timer.
    const timer::TimerHandle battle = BattleTimers::Once(30.0f, [&battleFired] { ++battleFired; });
    const timer::TimerHandle home = GameEntryBase::Timer->Once(30.0f, [&homeFired] { ++homeFired; });

    // The second battle is started by hand. The recorded opening time is cleared first, so that
    // the wait below is for this form and not satisfied by the first one.
    GameService::Instance().SetCurrentMode(GameMode::Endless);
    world.LoadingFormOpenedAt.reset();
    ASSERT_TRUE(UIExtension::OpenUIForm(world.UI(), UIFormId::LoadingForm, {}));
    ASSERT_TRUE(world.WaitForLoadingForm());
    EXPECT_FALSE(world.Has(UIFormId::BattleForm)) << "the old HUD closes before the new roster is built";
    EXPECT_FALSE(GameEntryBase::Timer->IsRunning(battle));
    EXPECT_TRUE(GameEntryBase::Timer->IsRunning(home)) << "a timer outside the battle's group survives";
    // The old snake is gone as well, and its handle reports that instead of still pointing at it.
    EXPECT_FALSE(GameService::Instance().Player.IsValid());
    // The callback refers to a local variable of this test, so the timer must not outlive it.
    GameEntryBase::Timer->Cancel(home);
    // Cancelling drops a timer without calling it.
    EXPECT_EQ(battleFired + homeFired, 0);
}

}  // namespace
}  // namespace qk::main
