// The online-time reward: a chain of steps from the online-time table, counted second by second and
// claimed one after another, started again at the first start of a new day.
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKOnLineTakInfo.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TaskService.h"
#include "game/progression/TaskServiceStore.h"

namespace qk::main {
namespace {

constexpr int StepCounting = 0;
constexpr int StepClaimable = 1;
constexpr int StepClaimed = 2;

}  // namespace

void TaskService::InitOnLineTaskData() {
    // A new chain's stamp 0 is no day of the game, so the check below points it at the first step.
    qk::main::OnLineTaskData chain;  // stays new unless the stored chain reads
    SavedRecordStore::LoadRegistered(Constant::DataKey::OnLineTaskData, chain);
    mOnLineTaskData = chain;
    CheckNewDay();
    SaveOnLineTaskData();
    RefreshOnLineRedDot();
    if (m_PauseToken == 0)
        m_PauseToken = GameEntryBase::mApplicationPause.Subscribe([this](bool paused) {
            if (paused) SaveUnsavedOnLineTime();
        });
    if (m_QuitToken == 0) m_QuitToken = GameEntryBase::mApplicationQuit.Subscribe([this] { SaveUnsavedOnLineTime(); });
}

void TaskService::CheckNewDay() {
    const std::int64_t stamp = mOnLineTaskData->everyDayLoginTime;
    // A stamp in the future means the clock went back: the chain starts over as well.
    if (QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(stamp)) && QKTimeUtils::CurrentTimeMillis() >= stamp) return;
    RestartOnLineChain();
}

void TaskService::RestartOnLineChain() {
    qk::main::OnLineTaskData& chain = *mOnLineTaskData;
    chain = {};
    chain.everyDayLoginTime = QKTimeUtils::CurrentTimeMillis();
    const std::vector<const QKOnLineTakInfo*> rows = OnLineTakeInfos();
    if (rows.empty()) {
        engine::Log::Error("TaskService: the online-time table has no rows; today's online reward is closed.");
        chain.taskState = StepClaimed;
        return;
    }
    chain.taskId = rows.front()->Id();
    chain.targetTime = rows.front()->OnLineTime();
    chain.taskState = StepCounting;
}

void TaskService::AddOnLineTime() {
    if (!mOnLineTaskData) return;
    qk::main::OnLineTaskData& chain = *mOnLineTaskData;
    chain.onLineTime = SaturatingAdd(chain.onLineTime, 1);
    if (chain.onLineTime > chain.targetTime && chain.taskState == StepCounting) {
        chain.taskState = StepClaimable;
        SaveOnLineTaskData();
        RefreshOnLineRedDot();
        return;
    }
    m_OnLineTimeUnsaved = true;
}

bool TaskService::GetOnLineTaskReward() {
    if (!mOnLineTaskData || mOnLineTaskData->taskState != StepClaimable) return false;
    qk::main::OnLineTaskData& chain = *mOnLineTaskData;
    chain.taskState = StepClaimed;
    if (const QKOnLineTakInfo* next = GetOnLineTaskInfo(chain.taskId + 1)) {
        chain.onLineTime = 0;
        chain.taskId = next->Id();
        chain.targetTime = next->OnLineTime();
        chain.taskState = StepCounting;
    }
    SaveOnLineTaskData();
    RefreshOnLineRedDot();
    return true;
}

const QKOnLineTakInfo* TaskService::GetOnLineTaskInfo(int id) const {
    const appfw::DataTable<QKOnLineTakInfo>* table = GameTables::Table<QKOnLineTakInfo>();
    return table ? table->GetDataRow(id) : nullptr;
}

std::vector<const QKOnLineTakInfo*> TaskService::OnLineTakeInfos() const {
    return TaskServiceStore::Rows<QKOnLineTakInfo>("OnLineTakeInfos", "OnLineTakInfo",
                                                   [](const QKOnLineTakInfo&) { return true; });
}

void TaskService::RefreshOnLineRedDot() {
    const bool lit = mOnLineTaskData && mOnLineTaskData->taskState == StepClaimable;
    RedDotDao::Instance().RefreshOnLineBtnNum(lit ? 1 : 0);
}

void TaskService::SaveOnLineTaskData() {
    if (!mOnLineTaskData) return;
    SavedRecordStore::SaveRegistered(Constant::DataKey::OnLineTaskData, *mOnLineTaskData);
    m_OnLineTimeUnsaved = false;
}

void TaskService::SaveUnsavedOnLineTime() {
    if (m_OnLineTimeUnsaved) SaveOnLineTaskData();
}

}  // namespace qk::main
