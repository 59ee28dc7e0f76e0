// The HUD's strip of the tracked daily task: its name, its progress in per cent and the tip shown when
// the last tracked task is done.
#include <cstdio>
#include <optional>

#include "framework/core/GameEntryBase.h"
#include "game/battle_ui/BattleForm.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/progression/TaskService.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

// The board's current copy of the task with that row id; none when the board no longer holds it (a new
// day replaced the list).
std::optional<TaskData> CurrentCopy(const TaskService& tasks, int takeId) {
    const SevenDayTaskData* board = tasks.SevenDayTaskData();
    if (!board) return std::nullopt;
    for (const TaskData& task : board->taskItemList)
        if (task.takeId == takeId) return task;
    return std::nullopt;
}

}  // namespace

float BattleForm::TaskProgress(const TaskData& task) {
    // A float ratio, so that progress below the target shows its share rather than 0.
    if (task.taskTarget <= 0) return 1.0f;
    return static_cast<float>(task.taskComplate) / static_cast<float>(task.taskTarget);
}

void BattleForm::RefreshTask() {
    TaskService& tasks = TaskService::Instance();
    // The strip follows the task it shows until that one is done, even when the tracking has moved on.
    if (mTaskData) mTaskData = CurrentCopy(tasks, mTaskData->takeId);
    const bool finished = mTaskData && mTaskData->taskState > 1;
    if (!mTaskData || finished) {
        mTaskData = tasks.GetSelectTask();
        if (!mTaskData) {
            if (engine::Transform* strip = mGO_TopTask.Get()) strip->gameObject().SetActive(false);
            tasks.SetSelectTask();
            if (finished) ShowTaskFinishTip();
            return;
        }
    }
    if (mTaskInfoId != mTaskData->takeId) {
        if (const QKTaskInfo* row = GameTables::Find<QKTaskInfo>(mTaskData->takeId)) {
            mTaskInfoId = row->Id();
            if (LanguageChange* name = mNameLanguage.Get()) name->RefreshLanguageWithId(row->LanguageId());
        }
    }
    engine::Transform* bar = mTaskSliderBg.Get();
    engine::Text* progress = mText_TaskProgress.Get();
    if (mTaskData->taskState > 1) {
        if (bar) bar->gameObject().SetActive(false);
        if (progress) progress->gameObject().SetActive(false);
        if (LanguageChange* name = mNameLanguage.Get()) name->RefreshLanguageWithId(TaskDoneTextId);
        return;
    }
    const float ratio = TaskProgress(*mTaskData);
    if (progress) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(ratio * 100.0f));
        if (progress->GetText() != text) progress->SetText(text);
        progress->gameObject().SetActive(true);
    }
    if (engine::Slider* slider = mImage_TaskSlider.Get()) slider->SetValueWithoutNotify(ratio);
    if (bar) bar->gameObject().SetActive(true);
}

void BattleForm::ShowTaskFinishTip() {
    engine::Transform* tip = mTopFinishTip.Get();
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!tip || !timers) return;
    tip->gameObject().SetActive(true);
    timers->Cancel(mCloseFinishTip);
    const engine::Ref<engine::Transform> shown = tip;
    mCloseFinishTip = timers->Once(
        FinishTipSeconds,
        [shown] {
            if (engine::Transform* hide = shown.Get()) hide->gameObject().SetActive(false);
        },
        timer::TimerClock::Game, *this);
}

}  // namespace qk::main
