// The HUD's life cycle: its parts, opening and closing with their subscriptions, the frame step, and
// the game-state and battle notices it answers.
#include "game/battle/BattleTuning.h"
#include "game/battle_ui/BattleForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/battle/NumberEntiy.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/BattleGoldEffectEntity.h"
#include "game/battle_ui/EntityShows.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/TaskService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// The component T on the object at `path` below `root`; a missing part is logged with its path.
template <class T>
engine::Ref<T> Part(engine::Transform& root, const std::string& path) {
    // Paths are relative to 'Contain', the root that OnInit passes; the log adds that prefix back.
    engine::Transform* found = root.Find(path);
    T* part = found ? found->gameObject().GetComponent<T>() : nullptr;
    if (!part) QKDebug::Error("BattleForm: the template has no part at 'Contain/" + path + "'.");
    return part;
}

// The found node is itself the wanted part here, so no component lookup is needed.
template <>
engine::Ref<engine::Transform> Part<engine::Transform>(engine::Transform& root, const std::string& path) {
    engine::Transform* found = root.Find(path);
    if (!found) QKDebug::Error("BattleForm: the template has no part at 'Contain/" + path + "'.");
    return found;
}

// Returns the object that owns the found node, since a game object is not a component of itself.
template <>
engine::Ref<engine::GameObject> Part<engine::GameObject>(engine::Transform& root, const std::string& path) {
    engine::Transform* found = root.Find(path);
    if (!found) QKDebug::Error("BattleForm: the template has no part at 'Contain/" + path + "'.");
    return found ? &found->gameObject() : nullptr;
}

void SetShown(const engine::Ref<engine::Transform>& part, bool shown) {
    // A part missing from the template is skipped, so the rest of the HUD still works.
    if (engine::Transform* transform = part.Get()) transform->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->SetText(std::move(value));
}

bool InterfaceShown() {
    const PlayerService& player = PlayerService::Instance();
    // Both are required: the interface setting switched on and the novice guide done.
    return player.settingData.EnableInterface && player.GetNoviceGuide();
}

void CancelTimer(timer::TimerHandle& handle) {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(handle);
    // Emptied even when there is no scheduler, so the handle does not keep pointing at an old
    // timer.
    handle = {};
}

}  // namespace

void BattleForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The parts are looked up once here and reused by every opening of the pooled form.
    engine::Transform* contain = transform().Find("Contain");
    if (!contain) {
        QKDebug::Error("BattleForm: the template has no child 'Contain'; the HUD shows nothing.");
        return;
    }
    engine::Transform& c = *contain;
    // The overlay image sits on 'Contain' itself, not on a child.
    mImage_Mask = contain->gameObject().GetComponent<engine::Image>();
    mBuffIcons = Part<engine::Transform>(c, "BuffIcons");
    mGO_TopTask = Part<engine::Transform>(c, "TopTask");
    mNameLanguage = Part<LanguageChange>(c, "TopTask/Text_TaskName");
    mText_TaskProgress = Part<engine::Text>(c, "TopTask/Text_Progress");
    mTaskSliderBg = Part<engine::Transform>(c, "TopTask/Image_SliderBg");
    // The same object as mTaskSliderBg, held a second time as its slider.
    mImage_TaskSlider = Part<engine::Slider>(c, "TopTask/Image_SliderBg");
    mTopFinishTip = Part<engine::Transform>(c, "TopFinishTip");
    mTimeLimitUINode = Part<engine::Transform>(c, "TimeLimitUINode");
    mText_TimeLimitCountDown = Part<engine::Text>(c, "TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown");
    mSurvivalUINode = Part<engine::Transform>(c, "SurvivalUINode");
    mText_Alive = Part<engine::Text>(c, "SurvivalUINode/BG_Alive/Text_AliveNum");
    mTextTimeDown = Part<engine::Text>(c, "SurvivalUINode/BG_Time/Text_Time");
    mImageWarm = Part<engine::GameObject>(c, "SurvivalUINode/BG_Time/ImageWarm");
    mTextGold = Part<engine::Text>(c, "SurvivalUINode/BG_Gold/Text_Gold");
    mTextKill = Part<engine::Text>(c, "SurvivalUINode/BG_Kill/Text_Kill");
    mUITextTimeDown = Part<engine::Text>(c, "TextTimeDown");
    mTeamUINode = Part<engine::Transform>(c, "TeamUINode");
    mText_TeamCountDown = Part<engine::Text>(c, "TeamUINode/Text_TeamCountDown");
    mTeamUINode_Activity = Part<engine::Transform>(c, "TeamUINode_Activity");
    mText_TeamCountDown_Activity = Part<engine::Text>(c, "TeamUINode_Activity/Text_TeamCountDown");
    mActivityNode = Part<engine::Transform>(c, "ActivityNode");
    mTextActivityKill = Part<engine::Text>(c, "ActivityNode/Kill/Text");
    mTextActivityDuck = Part<engine::Text>(c, "ActivityNode/Duck/Text");
    mActivityDuckTarget = Part<engine::Transform>(c, "ActivityNode/Duck/Image");
    mBG_BottomHint = Part<engine::Transform>(c, "BG_BottomHint");
    mHintLanguage = Part<LanguageChange>(c, "BG_BottomHint/Text_BottomHint");
    // The animator sits on the hint's root, the object that mBG_BottomHint shows and hides.
    mBG_KillHint_Anim = Part<engine::Animator>(c, "BG_BottomHint");
    mImage_Kill = Part<engine::GameObject>(c, "BG_BottomHint/Image_Kill");
    mImage_TopTen = Part<engine::GameObject>(c, "BG_BottomHint/Image_TopTen");
    mImage_Coin = Part<engine::GameObject>(c, "BG_BottomHint/Image_Coin");
    mAchievementNode = Part<engine::Transform>(c, "AchievementNode");
    mText_Language = Part<LanguageChange>(c, "AchievementNode/Text");
}

void BattleForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscribe();
    // The floating score numbers fly under the HUD (EffectService::ShowNum): room for all of them, also
    // in the UI's list of the HUD's children.
    const int children = transform().ChildCount() + NumberEntiy::MostInFlight();
    // Existing children plus the most numbers in flight: 20 children and 30 numbers reserve 50.
    transform().ReserveChildren(children);
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->ReserveChildRects(children);

    BuffIconItems.clear();
    // Read once per opening; the node choices below and the later game-state events go by this
    // copy.
    currentMode = GameService::Instance().CurrentMode();
    // Activity mode shows its clock only when the configured time is above 0; otherwise the node
    // stays hidden.
    const bool activityClock = currentMode == GameMode::ActivityMode && Activity_ABTime() > 0.0f;
    SetShown(mTimeLimitUINode, currentMode == GameMode::TimeLimit);
    SetShown(mSurvivalUINode, currentMode == GameMode::Survival);
    SetShown(mTeamUINode, currentMode == GameMode::TeamMode);
    SetShown(mTeamUINode_Activity, activityClock);
    SetShown(mTopFinishTip, false);
    isShowBottomHint = false;
    SetShown(mBG_BottomHint, false);
    mSynchroEventTime = 0.0f;
    countDownSP = countDownActivity = -1;
    // The remembered display values go back to -1 before RefreshData runs, so none carries over
    // from the previous battle.
    mShownAlive = mShownGold = mShownKill = mShownPhase = mShownLargeCountdown = -1;

    ShowOtherForm();
    // Called with 0 elapsed seconds to fill the HUD at opening. OnUpdate calls it again with real
    // frame times once the snakes may move.
    RefreshData(0.0f);
    InitAchievement();
    // Sets the starting state; a later change of the setting arrives through
    // OnInterfaceSettingChange.
    ShowTaskStripAndIcons(InterfaceShown());
    if (engine::Image* mask = mImage_Mask.Get()) mask->SetEnabled(PlayerService::Instance().settingData.EnableOverlay);
    RefreshTask();

    if (engine::GameObject* warm = mImageWarm.Get()) {
        // The old pulse is killed and the scale put back to 1 first, because the new tween starts
        // from the current scale. Started at 0.9, it would swing between 0.9 and 0.8 instead of 1
        // and 0.8.
        mWarmPulse.Kill();
        warm->transform().SetLocalScale(engine::Vector3::One());
        mWarmPulse = tween::Scale(warm->transform(), 0.8f, 1.0f).SetLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo);
    }
    if (engine::Text* large = mUITextTimeDown.Get()) large->gameObject().SetActive(false);
    SetShown(mActivityNode, currentMode == GameMode::ActivityMode);
    // The counters start as plain text; battle notices handled in OnEvent replace them.
    SetText(mTextActivityKill, "0");
    SetText(mTextActivityDuck, "0");
}

void BattleForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->SetSplashAdRemoveTemp(false);
    CloseBuffIcon();
    // The hint and both timers are stopped here because the form object outlives the closing and
    // their callbacks could reach into the next battle.
    CancelBottomHint();
    CancelTimer(mCheckGuide);
    CancelTimer(mCloseFinishTip);
    // The pooled form is opened again for the next battle: an endless tween left running would pile up.
    mWarmPulse.Kill();
    if (const engine::Text* large = mUITextTimeDown.Get()) KillGraphicTweens(*large);
    // On shutdown the timers and tweens are already stopped, and the steps below, which close the
    // companion forms and ready this one for its next opening, are left out.
    if (isShutdown) return;
    CloseOtherForm();
    InitAchievement();
    // The task is dropped along with its id, so the next battle does not start from this one's
    // task.
    mTaskData.reset();
    mTaskInfoId = 0;
}

void BattleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Ahead of the CanMove check, so the buff icons are updated even while the snakes stand still.
    UpdateBuffIcons();
    if (!GameService::Instance().CanMove) return;
    RefreshData(elapseSeconds);
    mSynchroEventTime += elapseSeconds;
    // Task progress is passed on at intervals, not every frame. The time must exceed
    // TaskSyncSeconds: at exactly that value it waits one more frame.
    if (mSynchroEventTime <= TaskSyncSeconds) return;
    mSynchroEventTime = 0.0f;
    // Without a player the score report is skipped, but the task strip is still refreshed.
    if (PlayerEntity* player = GameService::Instance().Player.Get())
        TaskService::Instance().RefreshScoreProgress(player->m_CurrentScore, player->mFoodNum);
    RefreshTask();
}

void BattleForm::Subscribe() {
    appfw::EventComponent* events = GameEntryBase::Event;
    // Without the event component the method returns before any subscription, the notifications
    // included; the form still opens.
    if (!events) {
        QKDebug::Error("BattleForm: no event component is registered; the HUD hears no battle event.");
        return;
    }
    // Called from OnOpen, so the subscriptions are made anew for each opening.
    FormSubscriptions& subscriptions = Subscriptions();
    subscriptions.Subscribe(appfw::OpenUIFormSuccessEventArgs::EventId, *this, &BattleForm::OnOpenSuccess);
    subscriptions.Subscribe(GameStateChangeEventArgs::EventId, *this, &BattleForm::OnBattleEventArgs);
    subscriptions.Subscribe(InterfaceSettingChangeEventArgs::EventId, *this, &BattleForm::OnInterfaceSettingChange);
    subscriptions.Subscribe(ShowBottomHintEventArgs::EventId, *this, &BattleForm::OnBottomHintShow);
    subscriptions.AddNotification<BattleForm>(Notice::EventId_Battle, *this, &BattleForm::OnEvent);
    subscriptions.AddNotification<BattleForm>(Notice::EventId_SevenDayTaskId, *this, &BattleForm::OnEvent);
}

void BattleForm::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = appfw::EventArgsAs<GameStateChangeEventArgs>(args, "BattleForm");
    // Arguments of another type are ignored.
    if (!e) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    switch (e->gameState) {
        // The same event makes SurvivalGame reset its state; the HUD's share is the task strip and
        // the buff icons.
        case GameState::ReStart:
            RefreshTask();
            HideBuffIcon();
            break;
        case GameState::ReSetTime:
            // Both clocks are filled whatever the mode, and the countdown is switched on.
            mCountDown = true;
            TimeLimit = tuning.TimeLimit;
            TimeLimitActivity = Activity_ABTime();
            // Opens the CanMove check that holds back RefreshData in OnUpdate and the stage cycle
            // in SurvivalGame::Update.
            GameService::Instance().CanMove = true;
            break;
        case GameState::GuideFinish:
            // The novice guide has to count as done by now, since InterfaceShown asks for it; if
            // not, neither form is opened.
            if (InterfaceShown()) {
                UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::MiniMapForm, {});
                // The ranking is limited to these three modes, while the mini map opens in every
                // mode.
                if (currentMode == GameMode::Endless || currentMode == GameMode::TimeLimit ||
                    currentMode == GameMode::SpeedMode)
                    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::MiniRankingForm, {});
            }
            RefreshTask();
            break;
        case GameState::LoadFinish:
            // A second LoadFinish replaces the pending check, so the guide is not opened twice by
            // two timers.
            CancelTimer(mCheckGuide);
            if (timer::TimerScheduler* timers = GameEntryBase::Timer) {
                mCheckGuide = timers->Once(
                    GuideDelaySeconds,
                    [] {
                        // Asked when the timer fires, not when it is set, so a guide completed
                        // during the delay is not opened again.
                        if (!PlayerService::Instance().GetNoviceGuide())
                            UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::GuideForm, GuideType::Tip1);
                    },
                    timer::TimerClock::Game, *this);
            }
            break;
        case GameState::RestartGameTime:
            // Refills the clock of the current mode alone. Team and timed battles share TimeLimit
            // but take different tuning values, and activity mode has its own clock. Other modes
            // are left untouched, and unlike ReSetTime this does not set CanMove.
            if (currentMode == GameMode::TeamMode) {
                mCountDown = true;
                TimeLimit = tuning.TeamTimeLimit;
            } else if (currentMode == GameMode::TimeLimit) {
                mCountDown = true;
                TimeLimit = tuning.TimeLimit;
            } else if (currentMode == GameMode::ActivityMode) {
                mCountDown = true;
                TimeLimitActivity = Activity_ABTime();
            }
            break;
        default: break;
    }
}

void BattleForm::OnInterfaceSettingChange(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    // The event says whether the interface is closed, hence the negation: Close true hides the
    // strip and the icons.
    if (const auto* e = appfw::EventArgsAs<InterfaceSettingChangeEventArgs>(args, "BattleForm"))
        ShowTaskStripAndIcons(!e->Close);
}

void BattleForm::ShowTaskStripAndIcons(bool show) {
    SetShown(mGO_TopTask, show);
    SetShown(mBuffIcons, show);
}

void BattleForm::OnEvent(appfw::EventSender sender, const QKEventArgs& e) {
    if (e.Id() != Notice::EventId_Battle) return;
    // The pointer form of any_cast gives null for a payload that is not an int, where the value
    // form would throw. The branches below then skip the notice.
    const int* value = std::any_cast<int>(&e.UserData);
    if (e.EventType == Notice::ShowAchievementTip) {
        if (value) ShowAchievementTip(*value);
    } else if (e.EventType == Notice::RefreshBattleDataDuck) {
        if (value) ShowActivityDuck(*value);
    } else if (e.EventType == Notice::RefreshBattleDataKill) {
        if (value) SetText(mTextActivityKill, std::to_string(*value));
    }
}

void BattleForm::ShowActivityDuck(int count) {
    // Written before the checks below, so the count is right even when no effect is shown.
    SetText(mTextActivityDuck, std::to_string(count));
    // A material package shows the count without the flying effect.
    if (SDKManager::Instance().IsMaterialPackage) return;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    const engine::Transform* target = mActivityDuckTarget.Get();
    // The effect needs both the entity component and the duck icon to fly to.
    if (!entities || !target) return;
    // The icon's position is read at this moment, once per notice; the effect is given a position,
    // not the icon itself.
    EntityExtension::ShowBattleGoldEntity(
        *entities, BattleGoldEffectEntityData::Create(BattleGoldEffectEntity::TypeId, engine::Vector3::Zero(),
                                                      target->Position(), Depth(), 1.5f,
                                                      BattleGoldEffectEntity::EventItemEffect));
}

}  // namespace qk::main
