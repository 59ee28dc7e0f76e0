// A task cell's view by task state, and its claim and track buttons.
#include "game/menus/SevenDayTaskItem.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/progression/PlayerServiceSupport.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// A task of an older record that has not run yet: shown last.
constexpr int StateNotStarted = 0;

// A part whose reference yields no object is skipped, so one absent child leaves the rest of the
// cell working.
void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}
void SetShown(const engine::Ref<engine::Button>& part, bool shown) {
    if (engine::Button* button = part.Get()) button->gameObject().SetActive(shown);
}

}  // namespace

// The paths are relative to the cell's own transform, so renaming or moving a child under
// "OtherNode" must be matched here. Both click handlers capture `this`, which is why the
// subscriptions are held as a member of the cell.
SevenDayTaskItem::SevenDayTaskItem(engine::Transform& tf) : ItemRender(tf) {
    mCommonReward = FormParts::Find<engine::GameObject>(tf, "SevenDayTaskItem", "OtherNode/CommonReward");
    mCommonIcon = FormParts::Find<engine::Image>(tf, "SevenDayTaskItem", "OtherNode/CommonReward/Image_Icon");
    mConnonText = FormParts::Find<engine::Text>(tf, "SevenDayTaskItem", "OtherNode/CommonReward/Text_Number");
    mNameLanguage = FormParts::Find<LanguageChange>(tf, "SevenDayTaskItem", "OtherNode/Text_Name");
    mImage_Slider = FormParts::Find<engine::Slider>(tf, "SevenDayTaskItem", "OtherNode/Image_SlideBg");
    mButton_Take = FormParts::Find<engine::Button>(tf, "SevenDayTaskItem", "OtherNode/Button_Take");
    mButton_Track = FormParts::Find<engine::Button>(tf, "SevenDayTaskItem", "OtherNode/Button_Track");
    mTracked = FormParts::Find<engine::GameObject>(tf, "SevenDayTaskItem", "OtherNode/Tracked");
    mButton_Compleated = FormParts::Find<engine::GameObject>(tf, "SevenDayTaskItem", "OtherNode/Button_Completed");
    m_Subscriptions.OnClick(mButton_Take.Get(), [this] { OnBtnTakeClick(); });
    m_Subscriptions.OnClick(mButton_Track.Get(), [this] { OnBtnTrackClick(); });
}

// The cast to float comes before the division: 3 of 4 gives 0.75, where integer division would
// give 0 until the target is reached. A count above the target gives more than 1, since nothing is
// clamped here.
float SevenDayTaskItem::Progress(int done, int target) {
    return target > 0 ? static_cast<float>(done) / static_cast<float>(target) : 0.0f;
}

void SevenDayTaskItem::SetData(const std::any& value) {
    ItemRender::SetData(value);
    // The pointer form of any_cast returns null for an empty value or another type instead of
    // throwing, and that null is what leads to Hide.
    const auto* task = std::any_cast<TaskData>(&value);
    if (!task) {
        Hide();
        return;
    }
    // The copy outlives this call because the button handlers read the task id from it later.
    mData = *task;
    // An earlier Hide may have switched the cell object off, so a cell given a new task is
    // switched on again.
    if (engine::GameObject* cell = gameObject()) cell->SetActive(true);

    const QKTaskInfo* row = TaskService::Instance().GetTaskInfo(task->takeId);
    // Goods and icon are both replaced on each call, with empty values when the row is absent. A
    // cell reused for another task would otherwise pay and show the reward of the task before it.
    mCommonGoods = row ? PropService::Instance().GetRewards(row->Reward()) : std::vector<GoodsData>();
    mGoldIcon = row ? row->Icon() : std::string();
    if (!row) engine::Log::Error("SevenDayTaskItem: task " + std::to_string(task->takeId) + " has no row; its reward is hidden.");
    else if (mCommonGoods.empty())
        engine::Log::Error("SevenDayTaskItem: task " + std::to_string(task->takeId) + " lists no reward; it is hidden.");
    SetShown(mCommonReward, !mCommonGoods.empty());
    if (!mCommonGoods.empty()) {
        // `row` needs no check here: the goods can only be non-empty when a row was found above.
        UIUtils::ReplaceImageInAtlas(mCommonIcon.Get(), row->Icon(), false);
        // Only the first goods' amount is written, while a claim grants the whole list.
        if (engine::Text* count = mConnonText.Get()) count->SetText("X" + std::to_string(mCommonGoods.front().nums));
    }

    if (engine::Slider* slider = mImage_Slider.Get()) slider->SetValue(Progress(task->taskComplate, task->taskTarget));
    if (LanguageChange* name = mNameLanguage.Get()) {
        // Without a row there is no text id to load, so the name is switched off rather than left
        // showing the previous task's name.
        name->gameObject().SetActive(row != nullptr);
        if (row) name->RefreshLanguageWithId(row->LanguageId());
    }
    ShowState(*task);
}

// Picks which of the four parts is visible: the tracked mark requires that the task is neither
// claimable nor claimed, and the track button also requires that it is not tracked. Each part is
// set on each call, so nothing remains from the state shown before.
void SevenDayTaskItem::ShowState(const TaskData& task) {
    // A finished task shows its claim even when a record marks it tracked, so that it can always be taken.
    const bool claimable = task.taskState == TaskData::StateClaimable;
    // Any state from StateClaimed upwards counts as claimed, whereas claimable is one exact value.
    const bool claimed = task.taskState >= TaskData::StateClaimed;
    const bool tracked = !claimable && !claimed && task.isShow == 1;
    SetShown(mButton_Take, claimable);
    SetShown(mButton_Compleated, claimed);
    SetShown(mTracked, tracked);
    SetShown(mButton_Track, !claimable && !claimed && !tracked);
    engine::Transform* cell = transform();
    if (!cell) return;
    // Siblings are moved one cell at a time, so the final order depends on the order in which
    // cells are filled: if A and then B are sent to the front, B ends before A. Tracked tasks and
    // those under way are not moved.
    if (claimable || claimed) {
        cell->SetAsFirstSibling();
    } else if (!tracked && task.taskState == StateNotStarted) {
        cell->SetAsLastSibling();
    }
}

// Dropping the task is what disarms the cell, since both click handlers do nothing without it. The
// reward list stays until the next SetData, but a claim tests the task first.
void SevenDayTaskItem::Hide() {
    mData.reset();
    if (engine::GameObject* cell = gameObject()) cell->SetActive(false);
}

void SevenDayTaskItem::OnBtnTakeClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // The service's answer is the gate for everything below. The task is tested first, so the
    // service is not asked for a hidden cell, and a refusal ends the press with only the sound
    // played.
    if (!mData || !TaskService::Instance().GetSevenDayTaskReward(mData->takeId)) return;
    if (!mCommonGoods.empty()) {
        // The goods are added before the pop-up opens; RewardGrant::ByCaller marks them as granted
        // here, so paying them in the pop-up too would double the reward.
        PropService::Instance().AddProp(mCommonGoods);
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                RewardData(UIFormId::SevenDayTaskForm, mCommonGoods, mGoldIcon, false, false,
                                           RewardGrant::ByCaller));
    }
    // Sent for each accepted claim, including one whose reward list is empty. The cell's own view
    // is not changed here and stays as it is until the next SetData.
    player_detail::SendDroppedEvent("task_finish");
}

// Only passes the task id on; the tracked mark changes when the cell is next given its data.
void SevenDayTaskItem::OnBtnTrackClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (mData) TaskService::Instance().ChangeSelectTask(mData->takeId);
}

}  // namespace qk::main
