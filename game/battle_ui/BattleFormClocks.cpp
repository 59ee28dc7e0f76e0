// The HUD's mode rules: which companion forms open, the time-limit, team and event clocks with the
// ends they route to, and the survival panel.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/BattleForm.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

// Holds each form that ShowOtherForm can open. A companion form added there must be listed here
// too, or CloseOtherForm leaves it on screen. Which ones are open depends on the mode and the
// settings, so each is checked before it is closed.
constexpr UIFormId kCompanionForms[] = {UIFormId::JoystickForm, UIFormId::TeamRankingForm, UIFormId::MiniMapForm,
                                        UIFormId::MiniMapRoundForm, UIFormId::MiniRankingForm};

void Open(UIFormId id, std::any userData = {}) { UIExtension::OpenUIForm(GameEntryBase::UI, id, std::move(userData)); }

void CloseWhenOpen(UIFormId id) {
    if (UIExtension::HasUIForm(GameEntryBase::UI, id)) UIExtension::CloseUIForm(GameEntryBase::UI, id);
}

// Movement stops and the revive offer goes: the common start of every clock's end.
void StopBattleForClockEnd() {
    // RefreshData is not the only reader of this flag's effect: the HUD clocks count only while
    // movement is allowed, so clearing it freezes them as well as the snakes.
    GameService::Instance().CanMove = false;
    CloseWhenOpen(UIFormId::RebornForm);
}

// Minutes are not wrapped into hours and seconds are not padded: 125 gives "2M 5S" and 3600 gives
// "60M 0S". Callers pass a value of 0 or more.
std::string ClockText(int wholeSeconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%dM %dS", wholeSeconds / 60, wholeSeconds % 60);
    return text;
}

// Writes the number only when it changed since the last write.
void ShowNumber(engine::Text* text, int value, int& shown, const char* format = "%d") {
    // The caches start at -1, so a first value of 0 is still written. A missing text returns
    // before the cache is touched, so the value is not marked as shown. The format must take
    // exactly one int.
    if (!text || value == shown) return;
    shown = value;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    text->SetText(buffer);
}

}  // namespace

void BattleForm::KillGraphicTweens(const engine::Graphic& graphic) {
    if (tween::TweenManager* tweens = tween::TweenManager::Current()) tweens->KillAll(graphic.Id());
}

float BattleForm::Activity_ABTime() {
    const PlatformComponent* platform = PlatformComponent::Current();
    return Activity_ABTime(platform ? platform->GetABTest() : std::string());
}

// The match is exact, and an unlisted value gives 0, which ShowOtherForm turns into a battle
// without an event clock.
float BattleForm::Activity_ABTime(const std::string& abValue) {
    if (abValue == "2") return 600.0f;
    if (abValue == "3") return 900.0f;
    if (abValue == "4") return 1200.0f;
    if (abValue == "5") return 1500.0f;
    return 0.0f;
}

void BattleForm::ShowOtherForm() {
    Open(UIFormId::JoystickForm);
    GameService& game = GameService::Instance();
    const BattleTuning& tuning = BattleTuning::Instance();
    switch (currentMode) {
        case GameMode::TimeLimit:
            mCountDown = true;
            TimeLimit = tuning.TimeLimit;
            // The buff is used up here, so its bonus counts for one battle only. A tuned limit of
            // 180 s would start at 240 s.
            if (game.mStartGameBuff == StartGameBuff::MoreTime) {
                TimeLimit += MoreTimeSeconds;
                game.mStartGameBuff = StartGameBuff::None;
            }
            break;
        case GameMode::ActivityMode:
            TimeLimitActivity = Activity_ABTime();
            // With a limit of 0 the clock never starts, so StepActivityTime is not called and
            // cannot end the battle on its first frame.
            mCountDown = TimeLimitActivity > 0.0f;
            break;
        case GameMode::TeamMode:
            mCountDown = true;
            TimeLimit = tuning.TeamTimeLimit;
            Open(UIFormId::TeamRankingForm);
            break;
        // The form is reused between battles, so the flag must be cleared here, or a timed
        // battle's running clock would carry over into a mode without one.
        default: mCountDown = false; break;
    }
    const PlayerService& player = PlayerService::Instance();
    // The clock, the joystick and the team bars are already set up by now. This return drops only
    // the mini map and the live ranking, so hiding the interface never changes how long a battle
    // lasts.
    if (!player.settingData.EnableInterface || !player.GetNoviceGuide()) return;
    Open(currentMode == GameMode::Survival ? UIFormId::MiniMapRoundForm : UIFormId::MiniMapForm);
    if (currentMode == GameMode::Endless || currentMode == GameMode::TimeLimit || currentMode == GameMode::SpeedMode ||
        currentMode == GameMode::ActivityMode)
        Open(UIFormId::MiniRankingForm);
}

void BattleForm::CloseOtherForm() {
    for (const UIFormId id : kCompanionForms) CloseWhenOpen(id);
}

void BattleForm::RefreshData(float elapseSeconds) {
    // The step comes before the drawing, so the frame that ends the battle already shows "0M 0S".
    // The drawing below does not depend on the flag.
    if (mCountDown) {
        if (currentMode == GameMode::TimeLimit || currentMode == GameMode::TeamMode) StepTimeLimit(elapseSeconds);
        if (currentMode == GameMode::ActivityMode) StepActivityTime(elapseSeconds);
    }
    switch (currentMode) {
        case GameMode::Survival: RefreshSurvival(); break;
        case GameMode::TimeLimit: ShowClock(mText_TimeLimitCountDown.Get(), TimeLimit, countDownSP); break;
        case GameMode::TeamMode: ShowClock(mText_TeamCountDown.Get(), TimeLimit, countDownSP); break;
        case GameMode::ActivityMode:
            ShowClock(mText_TeamCountDown_Activity.Get(), TimeLimitActivity, countDownActivity);
            break;
        default: break;
    }
}

void BattleForm::StepTimeLimit(float elapseSeconds) {
    // The end fires only in a step that begins above 0, so a clock already at 0 cannot end the
    // battle a second time.
    if (TimeLimit <= 0.0f) return;
    // The time limit waits while the player is dead (the revive offer is open); the team clock does not.
    if (currentMode == GameMode::TeamMode || !GameService::Instance().IsPlayerDead) TimeLimit -= elapseSeconds;
    if (TimeLimit > 0.0f) return;
    // Clearing the flag keeps RefreshData from stepping again, and the 0 removes the overshoot:
    // 0.01 s left minus a 0.03 s frame would otherwise stay at -0.02.
    mCountDown = false;
    TimeLimit = 0.0f;
    StopBattleForClockEnd();
    FakeAIManager* roster = FakeAIManager::Instance;
    if (currentMode == GameMode::TimeLimit) {
        // While CountingForm is open the time-up form is not opened over it; the clock and the
        // movement have been stopped either way.
        if (!UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::CountingForm))
            Open(UIFormId::TimeUpForm, roster ? roster->PlayerData() : nullptr);
    } else {
        GameService::Instance().ShowResultForm(roster ? roster->TeamPlayerData() : nullptr);
    }
}

void BattleForm::StepActivityTime(float elapseSeconds) {
    if (TimeLimitActivity <= 0.0f) return;
    // A dead player pauses this clock, as in the time-limit mode, so it cannot run out during that
    // pause.
    if (!GameService::Instance().IsPlayerDead) TimeLimitActivity -= elapseSeconds;
    if (TimeLimitActivity > 0.0f) return;
    mCountDown = false;
    TimeLimitActivity = 0.0f;
    StopBattleForClockEnd();
    FakeAIManager* roster = FakeAIManager::Instance;
    GameService::Instance().ShowResultForm(roster ? roster->PlayerData() : nullptr);
}

void BattleForm::ShowClock(engine::Text* text, float seconds, int& shown) {
    // The fraction is cut off, so 59.9 s reads "0M 59S" and the display reaches "0M 0S" up to a
    // second before the clock really ends. The caller passes the cache; the time-limit and team
    // clocks can share one because a battle has a single mode.
    const int whole = static_cast<int>(std::max(seconds, 0.0f));
    if (!text || whole == shown) return;
    shown = whole;
    text->SetText(ClockText(whole));
}

void BattleForm::RefreshSurvival() {
    const GameService& game = GameService::Instance();
    // An empty roster leaves the last count standing instead of showing 0. Gold and kills likewise
    // keep their last values while the player is missing or unavailable.
    if (FakeAIManager* roster = FakeAIManager::Instance; roster && !roster->FakeAIDataList().empty())
        ShowNumber(mText_Alive.Get(), static_cast<int>(roster->FakeAIDataList().size()), mShownAlive);
    if (const PlayerEntity* player = game.Player.Get(); player && player->Available()) {
        ShowNumber(mTextGold.Get(), player->GetGoldNum(), mShownGold);
        ShowNumber(mTextKill.Get(), player->GetKillNum(), mShownKill);
    }
    // Rounds down and stops at 0: 4.7 gives 4, and -0.2 would floor to -1 but shows as 0.
    const int seconds = std::max(0, static_cast<int>(std::floor(game.SurviverTimeDown)));
    ShowNumber(mTextTimeDown.Get(), seconds, mShownPhase, "00:%02d");
    // The two conditions overlap: during Warm both the mark and the countdown show, during Wait
    // only the countdown, during Danger only the mark.
    if (engine::GameObject* warm = mImageWarm.Get()) warm->SetActive(game.SafeWaitType != SafeType::Wait);
    if (engine::Text* phase = mTextTimeDown.Get()) phase->gameObject().SetActive(game.SafeWaitType != SafeType::Danger);

    engine::Text* large = mUITextTimeDown.Get();
    if (!large) return;
    // The numbers 5 down to 0 qualify, so the large countdown appears once less than 6 s remain.
    const bool showLarge = seconds < LargeCountdownFrom && game.SafeWaitType == SafeType::Warm;
    large->gameObject().SetActive(showLarge);
    // This runs every frame, so the fade may start only when the number changes; otherwise the
    // alpha would be put back to 0.8 each frame and never fade.
    if (!showLarge || seconds == mShownLargeCountdown) return;
    mShownLargeCountdown = seconds;
    large->SetText(std::to_string(seconds));
    // An earlier fade still running would go on pulling the alpha down under the new number, so it
    // is killed before the alpha is set. Each number then fades from 0.8 to 0 in half a second.
    KillGraphicTweens(*large);
    engine::Color color = large->GetColor();
    color.a = 0.8f;
    large->SetColor(color);
    tween::Fade(*large, 0.0f, 0.5f);
}

}  // namespace qk::main
