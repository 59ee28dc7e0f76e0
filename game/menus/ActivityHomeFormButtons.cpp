// The event-period home screen's buttons: each opens its form at once, without the close animation of
// the normal home screen; the coin video and the online reward.
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/menus/ActivityHomeForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"

namespace qk::main {

// Handles the presses on the event home screen's buttons. Most handlers go through Open, which
// logs the press, plays the press sound and opens the form whose id it is given. The shop, the
// platform's game list, the last game, the coin video and the online reward need another step and
// so repeat the log themselves. AllowClickBtn only writes that log line here: the handlers go on
// whatever it returns.
bool ActivityHomeForm::AllowClickBtn() {
    QKDebug::Log("没有其他弹窗，允许点击主页面按钮");
    return false;
}

void ActivityHomeForm::Open(UIFormId formId) {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, formId, {});
}

// Mode selection opens even while pop-ups are queued or showing.
void ActivityHomeForm::OnBattleBtnClick() { Open(UIFormId::GameSelectForm); }
void ActivityHomeForm::OnShopBtnClick() { Open(UIFormId::WardrobeForm); }
void ActivityHomeForm::OnActivityBtnClick() { Open(UIFormId::ActivityForm); }
void ActivityHomeForm::OnPlayerHeadClick() { Open(UIFormId::StatisticsForm); }
void ActivityHomeForm::OnTaskBtnClick() { Open(UIFormId::SevenDayTaskForm); }
void ActivityHomeForm::OnRankingBtnClick() { Open(UIFormId::RankForm); }
void ActivityHomeForm::OnSettingBtnClick() { Open(UIFormId::SettingForm); }
void ActivityHomeForm::OnChallengeBtnClick() { Open(UIFormId::ChallengeForm); }
void ActivityHomeForm::OnTurnTableClick() { Open(UIFormId::TurnTableForm); }
void ActivityHomeForm::OnSignInBtnClick() { Open(UIFormId::SignInForm); }

// Does not use Open, because the shop is shown through UIManager and not by a form id chosen here.
void ActivityHomeForm::OnAddGoldBtnClick() {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
    UIManager::ShowShop();
}

void ActivityHomeForm::OnBtnMoreGameClick() {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
    // With no current platform component the press makes its sound and nothing else.
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->MoreGame();
}

void ActivityHomeForm::OnBattlePassClick() {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
}

void ActivityHomeForm::OnScoreGainBtnClick() { OnBattlePassClick(); }
void ActivityHomeForm::OnSlotsBtnClick() { OnBattlePassClick(); }
void ActivityHomeForm::OnFirstBtnClick() { OnBattlePassClick(); }

void ActivityHomeForm::OnBtnLastGameClick() {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
    const int mode = PlayerService::Instance().userData.lastGameMode;
    // The saved mode is a plain integer, so it is checked before the cast: from Endless up to the
    // mode just below ActivityMode. A value outside that range leaves the service's current mode
    // as it was, and the loading form opens either way.
    if (mode >= static_cast<int>(GameMode::Endless) && mode <= static_cast<int>(GameMode::ActivityMode) - 1)
        GameService::Instance().SetCurrentMode(static_cast<GameMode>(mode));
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::LoadingForm, {});
}

void ActivityHomeForm::OnAdGetCoinBtnClick() {
    AllowClickBtn();
    FormParts::PlaySound(FormParts::PressSound);
    // One video at a time; its coins are granted with its success, so closing the game on the pop-up
    // loses nothing, and the pop-up only shows them.
    m_AdOffer.ShowRewardAd(this, RewardVideo(AdPlacement), [this] {
        // The same goods value is granted and then listed on the pop-up, so the two amounts cannot
        // differ.
        const GoodsData coins(Coins, AdCoins);
        PropService::Instance().AddProp(coins);
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                RewardData(UIFormId::HomeForm, {coins}, "", false, false, RewardGrant::ByCaller));
        // Opens the offer again once the coins are granted, so that another video can be watched
        // without leaving the screen.
        m_AdOffer.Open();
    });
}

void ActivityHomeForm::OnOnLineTaskBtnClick() {
    AllowClickBtn();
    const OnLineTaskData* chain = TaskService::Instance().OnLineTaskData();
    // Only task state 1 plays the press sound here. The base handler runs in every case, also when
    // there is no chain, and handles the press itself.
    if (chain && chain->taskState == 1) FormParts::PlaySound(FormParts::PressSound);
    HomeScreenBase::OnOnLineTaskBtnClick();
}

}  // namespace qk::main
