// The home screen's making, opening sequence, notices, battle start and closing.
#include "game/menus/HomeForm.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/RollingBgService.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/GameService.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/battle/MapService.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/event/ActivityService.h"
#include "game/menus/HomePopUps.h"
#include "game/menus/HomeRules.h"
#include "game/progression/PlayerService.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "game/services/OtherDataService.h"
#include "game/ui/CoinEffectData.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;

// Drives the home screen from its opening to the start of a battle. OnInit finds the nodes and
// wires the buttons; OnOpen registers the form, subscribes to notices, fills the display and
// starts the timed entry sequence. While the form is open, OnEvent sends each notice to the same
// refresh methods that OnOpen uses. The flag isAnimation is the shared gate for the buttons:
// raised at opening, battle start and close, and lowered as the last step of ShowUnlockForm.
// OnClose takes back the registration and the timers.
constexpr const char* kOwner = "HomeForm";
constexpr std::string_view kDefaultHead = "CommonHome/ZJM_tb_touxiang";

}  // namespace

void HomeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    m_Nodes = HomeFormNodes::Find(root, kOwner);
    // The background image keeps its own plain material: its canvas draws above the menus, where the
    // shared scrolling pattern would cover the buttons; the shared material is left to the other screens.
    struct Binding {
        const char* path;
        void (HomeForm::*handler)();
    };
    // The paths are literals and the handlers member pointers, so the table can be built at
    // compile time and shared by every instance; `this` is added only in the loop below.
    static constexpr Binding bindings[] = {
        {"Contain/MideleNode/BattleBtn", &HomeForm::OnBattleBtnClick},
        {"Contain/MideleNode/LastGameBtn", &HomeForm::OnBtnLastGameClick},
        {"Contain/MideleNode/SkinBtn", &HomeForm::OnShopBtnClick},
        {"Contain/GoldNode/GoldAddBtn", &HomeForm::OnAddGoldBtnClick},
        {"Contain/LeftBtnNode/ChallengeBtn", &HomeForm::OnChallengeBtnClick},
        {"Contain/RightBtnNode/ActivityBtn", &HomeForm::OnBtnActivityClick},
        {"Contain/PlayerNode/Button_Player", &HomeForm::OnPlayerHeadClick},
        {"Contain/LeftBtnNode/TaskBtn", &HomeForm::OnTaskBtnClick},
        {"Contain/LeftBtnNode/RankingBtn", &HomeForm::OnRankingBtnClick},
        {"Contain/LeftBtnNode/SettingBtn", &HomeForm::OnSettingBtnClick},
        {"Contain/RightBtnNode/TurntableBtn", &HomeForm::OnTurnTableClick},
        {"Contain/SignInBtn", &HomeForm::OnBtnSignInClick},
        {"Contain/FirstChargeBtn", &HomeForm::OnFirstChargeBtnClick},
        {"Contain/RightBtnNode/DownLoadBtn", &HomeForm::OnDownLoadBtnClick},
        {"Contain/RightBtnNode/MoreGameBtn", &HomeForm::OnBtnMoreGameClick},
        {"Contain/RightBtnNode/OnlineBtn", &HomeForm::OnOnLineTaskBtnClick},
    };
    // Each lambda keeps its own copy of the member pointer and calls it on this form.
    for (const Binding& binding : bindings)
        FormParts::OnClick(root, kOwner, binding.path, [this, handler = binding.handler] { (this->*handler)(); });
    SetPhoneX(m_Nodes.Contain.Get(), "");
    FormParts::SetShown(m_Nodes.Coin, false);
}

void HomeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Raised before anything else, so that a click during the opening finds the buttons inert; the
    // entry sequence lowers it.
    isAnimation = true;
    GameService& game = GameService::Instance();
    // The callback captures `this`, so the registration must not outlive the open form; OnClose
    // removes it.
    game.RegisterHomeScreen(*this, [this](UIFormId id) { return GetPos(id); });
    game.CanMove = false;

    Subscriptions().Subscribe(appfw::OpenUIFormSuccessEventArgs::EventId,
                              [this](appfw::EventSender sender, const appfw::GameEventArgs& e) { OnOpenUIFormSuccess(sender, e); });
    // The three channels share one handler, and OnEvent separates them again by the event id. A
    // channel added here needs its own branch there.
    for (int channel : {Notification::EventId_Home, Notification::EventId_Goods, Notification::EventId_Setting})
        Subscriptions().AddNotification<HomeForm>(channel, *this, &HomeForm::OnEvent);

    if (engine::Canvas* canvas = m_Nodes.BgCanvas.Get()) {
        // A nested canvas follows its parent's sorting until the override is on, so this has to be
        // set for the layer below to count.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerID(0);
    }
    RefreshGoldText();
    RefreshPlayerLevelAndExpSlider();
    RefreshPlayerInfo();
    StartCoinTimer();
    CloseLoading(userData);

    CheckBtnState();
    CheckGameData();
    ShowOnLineTask();
    ShowVersionText();
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary is a member of the shared SDKManager, so it is emptied first; otherwise keys
    // left by an earlier event would be sent with this one.
    sdk.ParameDict.clear();
    sdk.ParameDict["kt_abtest_mode"] = NetDataService::Instance().ABTestValue();
    sdk.ParameDict["kt_game"] = std::to_string(PlayerService::Instance().userData.mPlayGameNums);
    sdk.NewOnEventCount("main_show", sdk.ParameDict);

    SkinService::Instance().CheckSkinState();
    SkinService::Instance().RefreshShowData();
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) {
        // Drops a ticker left from before, so that storing the new handle cannot leave two running
        // with only one of them cancellable.
        CancelTimer(mHomeFormTimer);
        mHomeFormTimer = timers->Repeat(1.0f, timer::RepeatForever, [this] { SlotRegain(); }, timer::TimerClock::Game, *this);
    }
    CheckActivity();
    // The day's pop-ups are queued before the sequence starts, because the end of the unlock
    // notices inside it is what sets the queue going.
    HomePopUps::QueueDayPopUps(IsActivity);
    // The sequence waits a second before its first visible step, so the rest of OnOpen is finished
    // before the snake or a notice appears.
    StartSequence(ShowUnlockForm());

    sdk.FirstShowHome();
    MapService::Instance().ShowMapLight(false);
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->CMPPolicyRequest();
    TestAdService& houseAds = TestAdService::Instance();
    // Asked once and kept, so that the button and the install query below act on the same answer.
    const bool offerInstallReward = houseAds.ShowSpecialRewardForm();
    FormParts::SetShown(m_Nodes.DownLoadBtn, offerInstallReward);
    // An install confirmed meanwhile is recorded, so the house ads stop; the reward waits for the claim.
    if (offerInstallReward) houseAds.QueryInstall({});
    game.PlayHomeMusic();
}

// A coroutine in two waits: the snake and the notices come after 1.0 s, the live buttons after
// another 0.5 s, 1.5 s in all. The notices are asked for while the buttons are still inert, so a
// press cannot open a menu ahead of them.
engine::Sequence HomeForm::ShowUnlockForm() {
    co_await engine::WaitSeconds(EntryWaitSeconds);
    ShowHomeSnake();
    // The unlock notices come first; the last of them (or none) starts the pop-up queue.
    if (!UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::UnlockForm)) OtherDataService::Instance().ShowForm();
    co_await engine::WaitSeconds(LiveWaitSeconds);
    // This is the step that opens the gate raised in OnOpen; a new step that must finish before
    // the player can press anything belongs above it.
    isAnimation = false;
}

void HomeForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    GameService::Instance().UnregisterHomeScreen(*this);
    QKNotification::Push(this, Notification::EventId_HomeSnake, Notification::HomeCoinCreate, engine::Vector3::Zero());
    // The list holds addresses so that CancelTimer works on the members themselves and not on
    // copies. A new timer of this form should be added here, or it could fire after the close.
    for (timer::TimerHandle* handle : {&coinTimer, &guideTimer, &mOnLineTimer, &mHomeFormTimer, &m_CloseAnimationTimer})
        CancelTimer(*handle);
    ResetCoinGame();
    // The gate stays shut until the next opening has run its entry sequence.
    isAnimation = true;
    // Clears both flags, so that the next opening does not begin with a show or close state left
    // over from this one.
    SetAnimator(false, false);
}

void HomeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    SteerByPointer();
#ifdef SNAKE_DEV_TOOLS
    CheckDevKeys();
#endif
    RollingBgService::Instance().Update(elapseSeconds);
}

// The goods and settings branches return early, so the chain of keys below is reached by home
// notices alone. A key that matches nothing is ignored.
void HomeForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Notification::EventId_Goods) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so such a notice is dropped. Of the goods, only coins are handled here.
        const auto* goodsId = std::any_cast<int>(&e.UserData);
        if (goodsId && *goodsId == Coins) RefreshGoldText();
        return;
    }
    if (e.Id() == Notification::EventId_Setting) {
        if (e.EventType == Notification::RefreshLanguage) RefreshPlayerInfo();
        return;
    }
    if (e.Id() != Notification::EventId_Home) return;
    const std::string_view key = e.EventType;
    if (key == Notification::RefreshPlayerInfo) {
        RefreshPlayerInfo();
    } else if (key == Notification::HomeUIShow) {
        SetAnimator(true, false);
    } else if (key == Notification::HomeShowCoinEffect) {
        // The effect's data is again read through a pointer, so a notice without CoinEffectData
        // starts no flight.
        if (const auto* effect = std::any_cast<CoinEffectData>(&e.UserData)) FlyCoins(effect->mCount, engine::Vector3::Zero(), true);
    } else if (key == Notification::HomeShowPropEffect) {
        if (const auto* effect = std::any_cast<CoinEffectData>(&e.UserData)) FlyGoods(effect->mCount, effect->mIcon, effect->mPropType);
    } else if (key == Notification::HomeGetChristmas) {
        CheckBtnState();
    } else if (key == Notification::RefreshTestAdInfo) {
        // The condition is asked afresh and not taken from the notice, so the button follows the
        // service's present state.
        FormParts::SetShown(m_Nodes.DownLoadBtn, TestAdService::Instance().ShowSpecialRewardForm());
    } else if (key == Notification::ChangeMaskStatus) {
        CheckMaskStatus();
    } else if (key == Notification::RefreshActivityInfo) {
        CheckActivity();
        // The sign-in button depends on the event service as well, so it is refreshed along with
        // the event button that CheckActivity handles.
        FormParts::SetShown(m_Nodes.SignInBtn, ActivityService::Instance().HasSignInActivity());
    } else if (key == Notification::HomeCoinEat) {
        OnCoinEaten();
    }
}

// Called for any form that opens, not just the loading form; the choice is left to
// StartBattleOnLoading. The callback shuts the buttons once a battle start is under way.
void HomeForm::OnOpenUIFormSuccess(appfw::EventSender, const appfw::GameEventArgs& e) {
    StartBattleOnLoading(e, kOwner, [this] { isAnimation = true; });
}

// Four features are shown unconditionally, while sign-in and first charge depend on their
// services. It runs again on a notice, so it must set both states and not only show.
void HomeForm::CheckBtnState() {
    for (const engine::Ref<engine::Transform>* feature :
         {&m_Nodes.TaskBtn, &m_Nodes.RankingBtn, &m_Nodes.ChallengeBtn, &m_Nodes.TurntableBtn})
        FormParts::SetShown(*feature, true);
    FormParts::SetShown(m_Nodes.SignInBtn, ActivityService::Instance().HasSignInActivity());
    FormParts::SetShown(m_Nodes.FirstChargeBtn, PlayerService::Instance().IsFirstGiftAvailable());
}

void HomeForm::CheckGameData() {
    // Back to the plain look first: badge hidden, image opaque. An earlier call may have left the
    // button clear for the event, and the branch below only ever turns that look on.
    FormParts::SetShown(m_Nodes.ActivityNode, false);
    if (engine::Image* image = m_Nodes.LastGameImage.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    PlayerService& player = PlayerService::Instance();
    // The saved mode is passed through the rules together with whether an event is running, and
    // the result may differ from what was saved.
    const HomeRules::LastGame last =
        HomeRules::CheckLastGame(player.userData.lastGameMode, ActivityService::Instance().GetShowActivityId() > 0);
    // Writes back only a changed mode, so the record agrees with the button and an unchanged one
    // is not stored again.
    if (last.Mode != player.userData.lastGameMode) player.SetLastGameMode(last.Mode);
    if (last.EventBadge) {
        // Only the children show: the event badge on a clear button.
        if (engine::Image* image = m_Nodes.LastGameImage.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        FormParts::SetShown(m_Nodes.ActivityNode, true);
    }
    // Modes count from 1 and nodes from 0: mode 3 shows ModeNodes[2] and hides the others. A mode
    // outside 1 to the array's size shows none.
    for (std::size_t i = 0; i < m_Nodes.ModeNodes.size(); ++i)
        FormParts::SetShown(m_Nodes.ModeNodes[i], static_cast<int>(i) + 1 == last.Mode);
}

// The button needs an event id above 0, but the red dot is refreshed either way, so it also
// follows an event that has ended.
void HomeForm::CheckActivity() {
    ActivityService& activity = ActivityService::Instance();
    FormParts::SetShown(m_Nodes.ActivityBtn, activity.GetShowActivityId() > 0);
    activity.RefreshActivityRedDot();
}

// Switches the image component and not its object, so whatever else sits on that node stays
// active.
void HomeForm::CheckMaskStatus() {
    if (engine::Image* mask = m_Nodes.ContainMask.Get()) mask->SetEnabled(PlayerService::Instance().settingData.EnableOverlay);
}

// Reads experience and level from the same record, since the slider's value is worked out from
// both. Each widget is checked on its own, so one missing part does not stop the other.
void HomeForm::RefreshPlayerLevelAndExpSlider() {
    const GMUserData& user = PlayerService::Instance().userData;
    if (engine::Slider* slider = m_Nodes.ExpSlider.Get()) slider->SetValue(HomeRules::ExpSliderValue(user.mExp, user.mPlayerLevel));
    if (engine::Text* level = m_Nodes.Text_Level.Get()) level->SetText("Lv：" + std::to_string(user.mPlayerLevel));
}

void HomeForm::RefreshPlayerInfo() {
    const PlayerService& player = PlayerService::Instance();
    if (engine::Text* name = m_Nodes.Text_Name.Get()) name->SetText(player.GetName());
    const std::string& icon = player.userData.mIconUrl;
    // An empty icon name falls back to the default head, so the picture is replaced on every
    // refresh and never keeps an earlier player icon.
    UIUtils::ReplaceImageInAtlas(m_Nodes.Image_Icon.Get(), icon.empty() ? kDefaultHead : std::string_view(icon), false);
}

void HomeForm::SlotRegain() { RedDotDao::Instance().RefreshTurnTableRedNum(); }

// Writes both flags on every call, so turning one on also settles the other; a lone write could
// leave Show and Close set together.
void HomeForm::SetAnimator(bool show, bool close) {
    if (engine::Animator* animator = m_Nodes.Animator.Get()) {
        animator->SetBool("Close", close);
        animator->SetBool("Show", show);
    }
}

}  // namespace qk::main
