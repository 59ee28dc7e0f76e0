// The home screen's buttons: the menus they open, the battle buttons' extra rule, the close animation
// that some of them play first, and the last-game button's battle.
#include "framework/core/GameEntryBase.h"
#include "game/battle/GameService.h"
#include "game/menus/HomeForm.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Turns clicks on the home screen into form openings. Menu handlers go through one of two helpers:
// OpenPlain opens a form at once, while OpenAfterCloseAnimation starts the close animation and
// opens the form from a timer. isAnimation is the shared gate that drops a click on either path,
// and BattleButtonsShut adds the pop-up test for the two battle buttons.
bool HomeForm::BattleButtonsShut() const { return isAnimation || UIManager::HasPopUp(); }

void HomeForm::OpenPlain(UIFormId formId) {
    if (isAnimation) return;
    FormParts::PlaySound(FormParts::PressSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, formId, {});
}

void HomeForm::OpenAfterCloseAnimation(UIFormId formId) {
    if (isAnimation) return;
    FormParts::PlaySound(FormParts::PressSound);
    SetAnimator(false, true);
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    // A close timer still pending is dropped first, so a form chosen earlier cannot open on top of
    // this one.
    CancelTimer(m_CloseAnimationTimer);
    m_CloseAnimationTimer = timers->Once(
        CloseAnimationSeconds,
        [this, formId] {
            // A form that does not open would never send "HomeUIShow": the home screen shows itself again.
            if (!UIExtension::OpenUIForm(GameEntryBase::UI, formId, {})) SetAnimator(true, false);
        },
        timer::TimerClock::Game, *this);
}

void HomeForm::OnBattleBtnClick() {
    if (BattleButtonsShut()) return;
    OpenPlain(UIFormId::GameSelectForm);
}

void HomeForm::OnBtnLastGameClick() {
    if (BattleButtonsShut()) return;
    FormParts::PlaySound(FormParts::PressSound);
    const int mode = PlayerService::Instance().userData.lastGameMode;
    // The stored mode is a plain integer, so it is range-checked before the cast; a value outside
    // Endless to ActivityMode leaves the current mode as it was.
    if (mode >= static_cast<int>(GameMode::Endless) && mode <= static_cast<int>(GameMode::ActivityMode))
        GameService::Instance().SetCurrentMode(static_cast<GameMode>(mode));
    // The mode is set before this because the opened loading form is what StartBattleOnLoading
    // reacts to.
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::LoadingForm, {});
    StopAllSequences();
}

void HomeForm::OnShopBtnClick() { OpenAfterCloseAnimation(UIFormId::WardrobeForm); }

void HomeForm::OnAddGoldBtnClick() { OpenAfterCloseAnimation(UIFormId::ShopForm); }

void HomeForm::OnChallengeBtnClick() { OpenAfterCloseAnimation(UIFormId::ChallengeForm); }

void HomeForm::OnBtnActivityClick() {
    // OpenAfterCloseAnimation makes the same test but does not report it; without this one, a
    // click ignored during an animation would still stop the sequences.
    if (isAnimation) return;
    OpenAfterCloseAnimation(UIFormId::ActivityForm);
    StopAllSequences();
}

void HomeForm::OnPlayerHeadClick() { OpenPlain(UIFormId::StatisticsForm); }
void HomeForm::OnTaskBtnClick() { OpenPlain(UIFormId::SevenDayTaskForm); }
void HomeForm::OnRankingBtnClick() { OpenPlain(UIFormId::RankForm); }
void HomeForm::OnSettingBtnClick() { OpenPlain(UIFormId::SettingForm); }
void HomeForm::OnTurnTableClick() { OpenPlain(UIFormId::TurnTableForm); }
void HomeForm::OnBtnSignInClick() { OpenPlain(UIFormId::ActivitySignInForm); }
void HomeForm::OnSignInBtnClick() { OpenPlain(UIFormId::SignInForm); }
void HomeForm::OnFirstChargeBtnClick() { OpenPlain(UIFormId::FirstChargeForm); }
void HomeForm::OnDownLoadBtnClick() { OpenPlain(UIFormId::SpecialRewardForm); }

void HomeForm::OnBtnMoreGameClick() {
    if (isAnimation) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Without a platform component the click only plays the sound.
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->MoreGame();
}

}  // namespace qk::main
