// The event form: its parts, the duck bar and boxes, the tips, the duck ad and the doors it opens.
#include "game/menus/ActivityForm.h"

#include <chrono>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameMode.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKActivityInfo.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivityBoxRewardForm.h"
#include "game/menus/ActivityRules.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {
using Notification = Constant::Notification;
constexpr const char* Owner = "ActivityForm";
// This is a localization key, not text to show: RefreshTime passes it to GetString together with
// the days and hours left.
constexpr const char* RemainingText = "5071";
constexpr const char* ContentNode = "Contain/ContentNode/";
constexpr const char* RewardTipNode = "Contain/ContentNode/RewardTipNode/";
constexpr const char* ActivityReward = "Contain/ContentNode/ActivityReward/";
constexpr const char* BoxNode = "Contain/ContentNode/BoxNode/";

// The box number counts from 1, and the suffix is either empty for the box node itself or starts
// with its own slash. BoxPath(3, "/TipPos") gives
// "Contain/ContentNode/BoxNode/SliderBg/Box3/TipPos".
std::string BoxPath(int box, const char* below) {
    return std::string(BoxNode) + "SliderBg/Box" + std::to_string(box) + below;
}

// A node that is not found gives the zero position, so a tip is then placed at the world origin
// instead of a null transform being read.
engine::Vector3 WorldPosition(const engine::Transform& root, const std::string& path) {
    const engine::Transform* at = FormParts::Find<engine::Transform>(root, Owner, path);
    return at ? at->Position() : engine::Vector3::Zero();
}

// Time left until a UTC+8 date by the game clock, whole seconds (a part-second left counts as left).
std::chrono::seconds Remaining(QKTimeUtils::DateTime until) {
    // Rounding up keeps the form open until the date is really reached: 0.2 s left becomes 1 s,
    // while 0.5 s past the date becomes 0 and makes RefreshTime close the form.
    return std::chrono::ceil<std::chrono::seconds>(until - QKTimeUtils::CurrentNetTime());
}
}  // namespace

// Looks up every part once and keeps it for all later openings. A tip whose node is missing stays
// a null pointer and a missing part stays an empty reference, which is why the methods below test
// each one before use.
void ActivityForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::OnClick(root, Owner, "BgImage", [this] { CloseTip(); });
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnButtonClose(); });
    activityFinishTime = FormParts::Find<engine::Text>(root, Owner, "Contain/TimeNode/ImageBg/Text_Time");

    const std::string tips = RewardTipNode;
    if (auto* tf = FormParts::Find<engine::Transform>(root, Owner, tips + "SnakeTip"))
        snakeTipItem = std::make_unique<RewardTipItem>(*tf, RewardTipItem::SnakeReward);
    if (auto* tf = FormParts::Find<engine::Transform>(root, Owner, tips + "FoodTip"))
        foodTipItem = std::make_unique<RewardTipItem>(*tf, RewardTipItem::FoodReward);
    if (auto* tf = FormParts::Find<engine::Transform>(root, Owner, tips + "MapTip"))
        mapTipItem = std::make_unique<RewardTipItem>(*tf, RewardTipItem::MapReward);
    const std::string rewards = ActivityReward;
    for (int i = 1; i <= Boxes; ++i) {
        const std::string snake = rewards + "Btn_Snake_" + std::to_string(i);
        // The five snake buttons share one tip item, so it has to be moved to the pressed button's
        // TipPos before it is shown. The food and map tips have one button each and are placed
        // once, further down. The path and the index are captured by value because both loop
        // locals are gone by the time of a press.
        FormParts::OnClick(root, Owner, snake, [this, i, snake] {
            if (snakeTipItem) snakeTipItem->SetPos(WorldPosition(transform(), snake + "/TipPos"));
            ShowSnakeTip(i);
        });
    }
    FormParts::OnClick(root, Owner, rewards + "Btn_Food", [this] { ShowFoodTip(); });
    FormParts::OnClick(root, Owner, rewards + "Btn_Map", [this] { ShowMapTip(); });
    if (foodTipItem) foodTipItem->SetPos(WorldPosition(root, rewards + "Btn_Food/TipPos"));
    if (mapTipItem) mapTipItem->SetPos(WorldPosition(root, rewards + "Btn_Map/TipPos"));

    textDucksNum = FormParts::Find<engine::Text>(root, Owner, std::string(BoxNode) + "Image_Tip/Text_Num");
    imageSlider = FormParts::Find<engine::Slider>(root, Owner, std::string(BoxNode) + "SliderBg/Slider");
    for (int i = 1; i <= Boxes; ++i) {
        // Boxes are numbered 1 to 5 in node names and calls, while the arrays run from 0 to 4.
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (auto* tf = FormParts::Find<engine::Transform>(root, Owner, tips + "Box" + std::to_string(i) + "Tip")) {
            boxTipItems[k] = std::make_unique<BoxRewardTipItem>(*tf);
            boxTipItems[k]->SetPos(WorldPosition(root, BoxPath(i, "/TipPos")));
        }
        if (auto* box = FormParts::Find<engine::GameObject>(root, Owner, BoxPath(i, "")))
            boxAnimationStates[k] = box->GetComponentInChildren<skeleton::SkeletonGraphic>(true);
        FormParts::OnClick(root, Owner, BoxPath(i, "/Btn_Box"), [this, i] { ShowBoxTip(i); });
    }

    const std::string content = ContentNode;
    btnVip = FormParts::Find<engine::Transform>(root, Owner, content + "Btn_GiftPack");
    btnPlay = FormParts::Find<engine::Transform>(root, Owner, content + "Btn_Play");
    btnAd = FormParts::Find<engine::Transform>(root, Owner, content + "Btn_Ad");
    adTip = FormParts::Find<engine::Transform>(root, Owner, content + "AdTip");
    adTime = FormParts::Find<engine::Text>(root, Owner, content + "AdTip/Text_Time");
    FormParts::OnClick(root, Owner, content + "Btn_GiftPack", [this] { OnBtnShowVIPFormClick(); });
    FormParts::OnClick(root, Owner, content + "Btn_Play", [this] { OnBtnPlayClick(); });
    FormParts::OnClick(root, Owner, content + "Btn_Ad", [this] { OnBtnAdClick(); });
    // Remembers where the layout puts the play and ad buttons, so that OnOpen can put them back
    // there on each opening.
    if (engine::Transform* play = btnPlay.Get()) startPos1 = play->LocalPosition();
    if (engine::Transform* ad = btnAd.Get()) startPos2 = ad->LocalPosition();
}

void ActivityForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Opened before any button can be pressed: the play press settles this offer and the ad press
    // needs it open, so both depend on this call.
    m_Offer.Open();
    Subscriptions().AddNotification<ActivityForm>(Notification::EventId_Goods, *this, &ActivityForm::OnEvent);
    const FirebaseActivityData* window = ActivityService::Instance().ActivityData();
    finishTime = QKTimeUtils::GetDateTime(window ? window->FinishTime : 0);
    // The handle is about to be overwritten; a repeat still running under it could then no longer
    // be cancelled through it.
    CancelTimer(finishTimer);
    if (timer::TimerScheduler* timers = GameEntryBase::Timer)
        finishTimer = timers->Repeat(FinishTickSeconds, timer::RepeatForever, [this] { RefreshTime(); },
                                     timer::TimerClock::Game, *this);
    // Called directly so the text is right at once rather than at a later tick. If the event is
    // already over, this asks the form to close, and the calls below still run.
    RefreshTime();
    RefreshDuckNums();
    // Passing true also hands each box tip its goods; later refreshes pass false and leave the
    // tips' data alone.
    RefreshBoxStatus(true);
    CloseTip();
    RefreshBtnStatus();
    // The event pass comes with its own form; until its template ships the door to it stays hidden.
    FormParts::SetShown(btnVip, UIExtension::HasUIFormTemplate(UIFormId::VIPForm));
    if (engine::Transform* play = btnPlay.Get()) play->SetLocalPosition(startPos1);
    if (engine::Transform* ad = btnAd.Get()) ad->SetLocalPosition(startPos2);
    // The cool-down tip takes the ad button's place, since RefreshBtnStatus shows exactly one of
    // the two.
    if (engine::Transform* tip = adTip.Get()) tip->SetLocalPosition(startPos2);
}

// The offer and both timers are ended on every path. On shutdown it stops after the base call, so
// the red dot, the home notification and the pop-up queue are touched only on an ordinary close.
void ActivityForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    CancelTimer(finishTimer);
    CancelTimer(mTimer);
    UGuiForm::OnClose(isShutdown, userData);
    if (isShutdown) return;
    ActivityService::Instance().RefreshActivityRedDot();
    QKNotification::Push(this, Notification::EventId_Home, Notification::HomeUIShow);
    UIManager::ContinuePopUp();
}

// The handle is emptied even when there is no scheduler, so the member never keeps naming an old
// timer.
void ActivityForm::CancelTimer(timer::TimerHandle& handle) {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(handle);
    handle = {};
}

void ActivityForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    // The pointer form of any_cast gives null when the notification carries something other than
    // an int, so such a payload is ignored instead of throwing.
    const auto* goodsId = std::any_cast<int>(&e.UserData);
    if (e.Id() == Notification::EventId_Goods && goodsId && *goodsId == ActivityService::EventCurrency) RefreshDuckNums();
}

void ActivityForm::RefreshTime() {
    const std::chrono::seconds span = Remaining(finishTime);
    const ActivityRules::DaysAndHours left = ActivityRules::SplitDays(span);
    if (engine::Text* text = activityFinishTime.Get()) {
        const appfw::LocalizationComponent* texts = GameEntryBase::Localization;
        text->SetText(texts ? texts->GetString(RemainingText, left.Days, left.Hours) : std::string());
    }
    // With a tick of 60 seconds, the form can stay open for up to about a minute after the finish
    // time before this closes it.
    if (span.count() <= 0) Close(true);
}

void ActivityForm::RefreshDuckNums() {
    duckBigNum = BigNum(PropService::Instance().GetCount(ActivityService::EventCurrency));
    if (engine::Text* text = textDucksNum.Get()) text->SetText(duckBigNum.Show(true));
}

// The box must be 1 to 5, as the index is not checked here; RefreshBoxStatus drops other values
// before it calls.
void ActivityForm::SetBoxAnimation(int box, const char* name) {
    if (skeleton::SkeletonGraphic* graphic = boxAnimationStates[static_cast<std::size_t>(box - 1)].Get())
        graphic->State().SetAnimation(name, true);
}

void ActivityForm::RefreshBoxStatus(bool init) {
    ActivityService& activity = ActivityService::Instance();
    // The count is read once and used for the slider and every box, so the bar and the box states
    // agree with each other.
    const int ducks = PropService::Instance().GetCount(ActivityService::EventCurrency);
    if (engine::Slider* slider = imageSlider.Get()) slider->SetValue(ActivityRules::SliderValue(ducks));
    for (const QKActivityInfo* row : GameTables::Rows<QKActivityInfo>()) {
        // The box number is the row id less BoxRowBase: id BoxRowBase + 3 is box 3. Rows outside 1
        // to 5 are skipped, which also keeps the array indexes below in range.
        const int box = row->Id() - ActivityService::BoxRowBase;
        if (box < 1 || box > Boxes) continue;
        if (init && boxTipItems[static_cast<std::size_t>(box - 1)])
            boxTipItems[static_cast<std::size_t>(box - 1)]->SetData(row->RewardData());
        const ActivityBoxState state = activity.GetBoxState(box, ducks);
        // True for an openable box and for one already opened, so ShowBoxTip has to ask separately
        // whether the box was opened.
        m_BoxComplete[static_cast<std::size_t>(box - 1)] = state != ActivityBoxState::Locked;
        // The animation names do not match the state names: "cannotdraw_tip" is the box that can
        // be opened now, "cannotdraw" the locked one and "draw" the one already opened.
        SetBoxAnimation(box, state == ActivityBoxState::Opened     ? "draw"
                             : state == ActivityBoxState::Openable ? "cannotdraw_tip"
                                                                   : "cannotdraw");
    }
}

// Shows either the ad button or the cool-down tip, and keeps the one-second timer only for the
// tip. Cancelling first matters because RefreshBtnTime calls back into this method when the ad
// becomes available; the early return then leaves no countdown running.
void ActivityForm::RefreshBtnStatus() {
    CancelTimer(mTimer);
    const bool available = ActivityService::Instance().CanWatchDuckAd();
    FormParts::SetShown(adTip, !available);
    FormParts::SetShown(btnAd, available);
    if (available) return;
    RefreshBtnTime();
    if (timer::TimerScheduler* timers = GameEntryBase::Timer)
        mTimer = timers->Repeat(1.0f, timer::RepeatForever, [this] { RefreshBtnTime(); }, timer::TimerClock::Game, *this);
}

void ActivityForm::RefreshBtnTime() {
    const QKTimeUtils::DateTime next = ActivityService::Instance().ActivityTemplateData().ClickAdBtnTime.Value;
    // Rounded down, so with 0.9 s left the span is 0 and the availability check below is reached.
    // If the service still refuses, nothing changes and the next tick asks again.
    const auto span = std::chrono::floor<std::chrono::seconds>(next - QKTimeUtils::CurrentNetTime());
    if (span.count() > 0) {
        if (engine::Text* text = adTime.Get()) text->SetText(ActivityRules::CoolDownText(span));
    } else if (ActivityService::Instance().CanWatchDuckAd()) {
        RefreshBtnStatus();
    }
}

// Values from Box1Reward (3) upwards map to the box array: Box3Reward is 5, and 5 - 3 gives index
// 2. The result is null when that tip's node was not found.
ItemRender* ActivityForm::TipOf(ActivityRewardType type) {
    switch (type) {
        case ActivityRewardType::SnakeReward: return snakeTipItem.get();
        case ActivityRewardType::FoodReward: return foodTipItem.get();
        case ActivityRewardType::MapReward: return mapTipItem.get();
        default: return boxTipItems[static_cast<std::size_t>(type) - static_cast<std::size_t>(ActivityRewardType::Box1Reward)].get();
    }
}

// Hides every tip, whichever was shown last. It leaves rewardTip as it is, so the next
// CloseLastTip may just switch off a tip that is already hidden.
void ActivityForm::CloseTip() {
    for (RewardTipItem* tip : {snakeTipItem.get(), foodTipItem.get(), mapTipItem.get()})
        if (tip) tip->Hide();
    for (const auto& tip : boxTipItems)
        if (tip) tip->Hide();
}

// Closes only the tip named by rewardTip, so it relies on every method that shows a tip recording
// its type there.
void ActivityForm::CloseLastTip() {
    if (ItemRender* tip = TipOf(rewardTip); tip && tip->transform()) tip->transform()->gameObject().SetActive(false);
}

void ActivityForm::ShowSnakeTip(int index) {
    FormParts::PlaySound(FormParts::PressSound);
    // Must come before rewardTip changes; in the other order the new type's tip would be switched
    // off and the old one left on screen.
    CloseLastTip();
    rewardTip = ActivityRewardType::SnakeReward;
    if (snakeTipItem) snakeTipItem->Show(index);
}

void ActivityForm::ShowFoodTip() {
    FormParts::PlaySound(FormParts::PressSound);
    CloseLastTip();
    rewardTip = ActivityRewardType::FoodReward;
    if (foodTipItem) foodTipItem->Show(0);
}

void ActivityForm::ShowMapTip() {
    FormParts::PlaySound(FormParts::PressSound);
    CloseLastTip();
    rewardTip = ActivityRewardType::MapReward;
    if (mapTipItem) mapTipItem->Show(0);
}

void ActivityForm::ShowBoxTip(int box) {
    if (box < 1 || box > Boxes) return;
    FormParts::PlaySound(FormParts::PressSound);
    CloseLastTip();
    boxId = box;
    const bool opened = ActivityService::Instance().ActivityTemplateData().IsBoxOpened(box);
    // BoxComplete holds the state from the last RefreshBoxStatus, while the opened flag is read
    // now. Taking this branch leaves rewardTip naming the tip just closed.
    if (BoxComplete(box) && !opened) {
        ShowBoxReward();
        return;
    }
    if (const auto& tip = boxTipItems[static_cast<std::size_t>(box - 1)]) tip->Show();
    // The reverse of the mapping in TipOf: box 4 gives 3 + 4 - 1 = 6, which is Box4Reward.
    rewardTip = static_cast<ActivityRewardType>(static_cast<int>(ActivityRewardType::Box1Reward) + box - 1);
}

void ActivityForm::ShowBoxReward() {
    // Relies on ShowBoxTip having set boxId to 1 to 5. The box form takes an int of at most
    // MaxBoxUserData (20) as a box id.
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ActivityBoxRewardForm, boxId);
    Close(true);
}

void ActivityForm::OnBtnShowVIPFormClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // Closes only if the other form was opened; otherwise the player stays on this one.
    if (UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::VIPForm, {})) Close(true);
}

void ActivityForm::OnBtnPlayClick() {
    if (!m_Offer.Settle()) return;  // one battle per opening: a second press while closing starts nothing
    FormParts::PlaySound(FormParts::PressSound);
    // Runs after the offer is settled, so a repeated press does not count a second game. The mode
    // is set before the loading form opens, so that anything reading it from then on finds
    // ActivityMode.
    ActivityService::Instance().AddPlayTemplateGameNums();
    GameService::Instance().SetCurrentMode(GameMode::ActivityMode);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::LoadingForm, {});
    Close(true);
}

void ActivityForm::OnBtnAdClick() {
    if (!m_Offer.IsOpen() || !ActivityService::Instance().CanWatchDuckAd()) return;
    FormParts::PlaySound(FormParts::PressSound);
    m_Offer.ShowRewardAd(engine::Ref<engine::Component>(this), RewardVideo(AdPlacement), [this] { OnDuckAdPaid(); });
}

void ActivityForm::OnDuckAdPaid() {
    // The claim is decided when the video answers, not when the button was pressed. A refused
    // claim shows no reward and leaves the buttons unchanged.
    if (!ActivityService::Instance().ClaimDuckAdReward()) return;
    // The box form tells ducks from a box id by size alone, so DuckAdReward must stay above
    // MaxBoxUserData (20) to be shown as an amount.
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ActivityBoxRewardForm, ActivityService::DuckAdReward);
    RefreshBoxStatus(false);
    RefreshBtnStatus();
}

void ActivityForm::OnButtonClose() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

}  // namespace qk::main
