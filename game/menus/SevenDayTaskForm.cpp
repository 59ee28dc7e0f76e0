// The seven-day tasks screen: the cells over the board, the daily countdown, the chest view and the
// chest's reward.
#include "game/menus/SevenDayTaskForm.h"

#include <chrono>
#include <cstdio>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKMath.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/progression/PlayerServiceSupport.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// Draws the task board held by the task service and claims its chest. UpdateData leads to
// RefreshTask, which fills the cells and restarts the daily countdown, and to RefreshBox, which
// draws the chest. Opening the form, the service's notices and the end of the countdown all come
// through UpdateData. The board is fetched anew for each redraw, and closing the form stops the
// timer.
constexpr int ChestFilling = SevenDayTaskData::ChestFilling;
constexpr int ChestReady = SevenDayTaskData::ChestReady;
constexpr int ChestHintFilling = 3203;
constexpr int ChestHintOpened = 3204;
constexpr int SkinSourceReward = 4;
// The daily countdown starts from the seconds left in the UTC+8 day plus two, so that the redraw comes
// just after midnight, when the service sees the new day.
constexpr std::int64_t CountdownBase = 86402;

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

// Hours are not folded into days, so 86401 seconds read "24:00:01".
std::string SevenDayTaskForm::TaskCountdownText(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 60),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Works on whole seconds, dropping the milliseconds first. 90061000 ms are 90061 s: 1 day and 1
// hour with 61 s over, which gives 1 day and 2 hours.
SevenDayTaskForm::TimeLeft SevenDayTaskForm::BoxTimeLeft(std::int64_t millisLeft) {
    const std::int64_t s = millisLeft > 0 ? millisLeft / 1000 : 0;
    TimeLeft left{s / 86400, s / 3600 % 24};
    if (s % 3600 != 0) ++left.hours;
    // Rounding up can reach a full day: 86399 s give 23 hours, then 24, and are returned as 1 day
    // and 0 hours.
    if (left.hours == 24) {
        left.hours = 0;
        ++left.days;
    }
    return left;
}

// An empty result is valid and makes the chest pay coins. The first chest does not fall back to
// the later range when its listed skins are all owned or the list is empty.
std::vector<int> SevenDayTaskForm::ChestCandidates(int openBoxNum, const std::vector<int>& firstChestSkins,
                                                   const std::function<bool(int)>& owned) {
    std::vector<int> candidates;
    if (openBoxNum == 0) {
        for (const int skin : firstChestSkins)
            if (!owned(skin)) candidates.push_back(skin);
        return candidates;
    }
    for (int skin = FirstLaterChestSkin; skin <= LastLaterChestSkin; ++skin)
        if (skin != SkipLaterChestSkin && !owned(skin)) candidates.push_back(skin);
    return candidates;
}

void SevenDayTaskForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    // Child order under the node matters: cell i later shows task i of the board.
    if (engine::Transform* cells = FormParts::Find<engine::Transform>(root, "SevenDayTaskForm", "Contain/TaskNode")) {
        for (int i = 0; i < cells->ChildCount(); ++i)
            mItemList.push_back(std::make_unique<SevenDayTaskItem>(cells->GetChild(i)));
    }
    mBoxNormal = FormParts::Find<engine::GameObject>(root, "SevenDayTaskForm", "Contain/BoxNode/Image_BoxNormal");
    mBoxOpen = FormParts::Find<engine::GameObject>(root, "SevenDayTaskForm", "Contain/BoxNode/Image_BoxOpen");
    mImage_BoxSlider = FormParts::Find<engine::Slider>(root, "SevenDayTaskForm", "Contain/BoxNode/Image_SlideBg");
    mText_BoxSlider = FormParts::Find<engine::Text>(root, "SevenDayTaskForm", "Contain/BoxNode/Image_SlideBg/Text_Slider");
    mTipLanguage = FormParts::Find<LanguageChange>(root, "SevenDayTaskForm", "Contain/BoxNode/Text_Tip");
    mButton_GetBox = FormParts::Find<engine::Button>(root, "SevenDayTaskForm", "Contain/BoxNode/Button_Box");
    mText_BoxRefreshTime = FormParts::Find<LanguageChange>(root, "SevenDayTaskForm", "Contain/BoxNode/Text_BoxTime");
    mText_TaskRefreshTime = FormParts::Find<LanguageChange>(root, "SevenDayTaskForm", "Contain/Text_TaskTime");
    if (auto* close = FormParts::Find<engine::Button>(root, "SevenDayTaskForm", "Contain/Btn_Close"))
        close->OnClick().Subscribe([this] { OnBtnCloseClick(); });
    if (engine::Button* box = mButton_GetBox.Get()) box->OnClick().Subscribe([this] { OnBtnGetBoxClick(); });
}

void SevenDayTaskForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SDKManager::Instance().ShowNativeBanner(UIFormId::SevenDayTaskForm);
    // Subscribed before the daily check, so the form is already listening if the check raises a
    // notice. The full redraw below does not depend on one.
    Subscriptions().AddNotification<SevenDayTaskForm>(Notice::EventId_SevenDayTaskId, *this, &SevenDayTaskForm::OnEvent);
    TaskService::Instance().CheckSevenDayRefresh();
    UpdateData(0);
    player_detail::SendDroppedEvent("task_show");
}

void SevenDayTaskForm::OnClose(bool isShutdown, const std::any& userData) {
    SDKManager::Instance().CloseNativeBanner(UIFormId::SevenDayTaskForm);
    StopTimer();
    UGuiForm::OnClose(isShutdown, userData);
}

const SevenDayTaskData* SevenDayTaskForm::Board() const { return TaskService::Instance().SevenDayTaskData(); }

void SevenDayTaskForm::UpdateData(int refreshData) {
    // Without a board RefreshTask is not reached, so this call starts no countdown; a later notice
    // can still do so.
    if (!Board()) {
        engine::Log::Warning("SevenDayTaskForm: the task board is not there yet; nothing is shown.");
        return;
    }
    if (refreshData != 2) RefreshTask();
    if (refreshData != 1) RefreshBox();
}

void SevenDayTaskForm::StopTimer() {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(mTimer);
    // The handle is cleared even when there is no scheduler to cancel it.
    mTimer = {};
}

void SevenDayTaskForm::RefreshTask() {
    // Every redraw of the tasks starts a new timer, so the old one has to go first; two running
    // together would count down twice a second.
    StopTimer();
    const SevenDayTaskData* board = Board();
    if (!board) return;
    const std::vector<TaskData>& tasks = board->taskItemList;
    // The cells are fixed by the template: spare ones are hidden, and tasks beyond the last cell
    // are not shown.
    for (std::size_t i = 0; i < mItemList.size(); ++i) {
        if (i < tasks.size()) mItemList[i]->SetData(tasks[i]);
        else mItemList[i]->Hide();
    }
    const QKTimeUtils::DateTime now = QKTimeUtils::CurrentNetTime();
    const auto sinceMidnight = std::chrono::floor<std::chrono::seconds>(now - std::chrono::floor<std::chrono::days>(now));
    // At 23:59:50, 86390 seconds have passed and 12 remain. The immediate call below takes one off
    // and shows "00:00:11", and eleven ticks later, about a second after midnight, the count
    // reaches 0.
    mRemainingTime = CountdownBase - sinceMidnight.count();
    RefreshTaskTime();
    // The countdown is shown to the player: it runs on real time, also while the game is paused.
    if (timer::TimerScheduler* timers = GameEntryBase::Timer)
        mTimer = timers->Repeat(1.0f, timer::RepeatForever, [this] { RefreshTaskTime(); }, timer::TimerClock::Real, *this);
}

void SevenDayTaskForm::RefreshTaskTime() {
    --mRemainingTime;
    if (LanguageChange* text = mText_TaskRefreshTime.Get()) text->InsertLanguage(TaskCountdownText(mRemainingTime));
    // At 0 the service checks for the new day, and UpdateData leads through RefreshTask back into
    // this method. That nested call ends here: at most 86399 seconds of a day have passed, so the
    // new count is at least 2 after its first decrement.
    if (mRemainingTime > 0) return;
    TaskService::Instance().CheckSevenDayTaskRefresh();
    UpdateData(0);
}

// Any state other than filling or ready is drawn as opened. While the chest is ready, the button
// takes the place of the hint.
void SevenDayTaskForm::RefreshBox() {
    const SevenDayTaskData* board = Board();
    if (!board) return;
    const bool filling = board->boxState == ChestFilling;
    const bool ready = board->boxState == ChestReady;
    SetShown(mBoxNormal, filling || ready);
    SetShown(mBoxOpen, !filling && !ready);
    if (LanguageChange* tip = mTipLanguage.Get()) {
        tip->gameObject().SetActive(!ready);
        if (!ready) tip->RefreshLanguageWithId(filling ? ChestHintFilling : ChestHintOpened);
    }
    if (engine::Button* open = mButton_GetBox.Get()) open->gameObject().SetActive(ready);
    if (engine::Slider* slider = mImage_BoxSlider.Get())
        slider->SetValue(SevenDayTaskItem::Progress(board->boxComplate, board->boxTarget));
    if (engine::Text* count = mText_BoxSlider.Get())
        count->SetText(std::to_string(board->boxComplate) + "/" + std::to_string(board->boxTarget));
    // Worked out at each redraw of the chest; the one-second timer does not update it in between.
    const TimeLeft left = BoxTimeLeft(board->boxRefreshTime - QKTimeUtils::CurrentTimeMillis());
    if (LanguageChange* text = mText_BoxRefreshTime.Get())
        text->InsertLanguage(std::to_string(left.days) + "d " + std::to_string(left.hours) + "h");
}

void SevenDayTaskForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() != Notice::EventId_SevenDayTaskId) return;
    // A task notice also restarts the countdown through RefreshTask, while a chest notice leaves
    // it running.
    if (e.EventType == Notice::SevenDayTask) UpdateData(1);
    else if (e.EventType == Notice::SevenDayBox) UpdateData(2);
}

void SevenDayTaskForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    FormParts::CloseAnimated(*this);
}

void SevenDayTaskForm::OnBtnGetBoxClick() {
    FormParts::PlaySound(FormParts::PressSound);
    const SevenDayTaskData* board = Board();
    if (!board || board->boxState != ChestReady) return;
    SkinService& skins = SkinService::Instance();
    // Drawn up before the service marks the chest opened, so openBoxNum still holds the count
    // without this chest and the first one uses the listed skins.
    const std::vector<int> candidates = ChestCandidates(board->openBoxNum, SDKManager::Instance().SevendayTaskRewardSkinId,
                                                        [&skins](int skin) { return skins.HasSkinById(skin); });
    // 0 stands for no skin and selects the coin branch below.
    const int skin = candidates.empty() ? 0 : candidates[QKMath::RandomRange(0, static_cast<int>(candidates.size()))];
    // The chest is marked opened (and saved) before anything is granted: a second press finds it opened.
    if (!TaskService::Instance().GetSevenDayBoxReward()) return;
    if (skin > 0) {
        skins.AddSkin(skin, SkinSourceReward, false);
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::SnakeShowForm, skin);
    } else {
        QKDebug::Log("玩家已经拥有所有皮肤", "FFCC00");
        const std::vector<GoodsData> coins{GoodsData(PropService::Coins, ChestCoins)};
        // The coins are added here, before the reward form opens to show them;
        // RewardGrant::ByCaller goes along with the data.
        PropService::Instance().AddProp(coins);
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                RewardData(UIFormId::SevenDayTaskForm, coins, "", false, false, RewardGrant::ByCaller));
    }
    // Sent for both kinds of reward, but not when the chest was not ready or the service refused
    // the claim.
    player_detail::SendDroppedEvent("task_chest_open");
}

}  // namespace qk::main
