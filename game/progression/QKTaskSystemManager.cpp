// Loading, extending and saving a task system's claim list, and the claim and reset of its items.
#include "game/progression/QKTaskSystemManager.h"

#include <algorithm>

#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKTaskSystemInfo.h"

namespace qk::main {
namespace {

// Keeps a claim state for each task row of one system type and saves the list after every change.
// InitManager sets the type and key that the other methods depend on, then brings the saved list
// in line with the table. Items refer to rows by task id alone, so rows are looked up anew for
// each reset. HasItemFor compares ids only, whatever the item's claim state, so a claimed task is
// not added a second time.
bool HasItemFor(const QKTaskSystemData& data, int taskId) {
    return std::any_of(data.taskItemDatas.begin(), data.taskItemDatas.end(),
                       [taskId](const QKTaskItemData& item) { return item.TaskId == taskId; });
}

}  // namespace

void QKTaskSystemManagerBase::InitManager(int systemType, std::string_view dataKeyName) {
    // The type and key must be set before the next steps: the row filter reads m_SystemType, and
    // loading and saving use m_DataKeyName.
    m_SystemType = systemType;
    m_DataKeyName = std::string(dataKeyName);
    const std::vector<const QKTaskSystemInfo*> rows = QKTaskSystemInfos();

    QKTaskSystemData loaded;
    if (SavedRecordStore::LoadRegistered(m_DataKeyName, loaded) == RecordLoad::Read) {
        // A list at least as long as the rows is taken as complete, even when some rows changed ids.
        if (loaded.taskItemDatas.size() < rows.size()) {
            for (const QKTaskSystemInfo* row : rows) {
                // Existing items keep their place and claim state, and items whose row is gone
                // stay. Saved ids 1, 2, 3 against rows 1, 2, 4, 5 end as 1, 2, 3, 4, 5.
                if (!HasItemFor(loaded, row->Id())) loaded.taskItemDatas.push_back(CreateNewTaskItemData(*row));
            }
        }
    } else {
        // Without the table this saves an empty list, which a later start fills through the branch
        // above, since 0 is less than the number of rows.
        for (const QKTaskSystemInfo* row : rows) loaded.taskItemDatas.push_back(CreateNewTaskItemData(*row));
    }
    m_Data = std::move(loaded);
    SaveTaskData();
}

std::vector<const QKTaskSystemInfo*> QKTaskSystemManagerBase::QKTaskSystemInfos() const {
    std::vector<const QKTaskSystemInfo*> rows;
    QKTaskSystemInfos(rows);
    return rows;
}

void QKTaskSystemManagerBase::QKTaskSystemInfos(std::vector<const QKTaskSystemInfo*>& rows) const {
    // Emptied before the table test, so a missing table does not leave the caller with rows of an
    // earlier call.
    rows.clear();
    if (const appfw::DataTable<QKTaskSystemInfo>* table = GameTables::Table<QKTaskSystemInfo>()) {
        table->GetAllDataRows(rows);
        std::erase_if(rows, [this](const QKTaskSystemInfo* row) { return row->SystemType() != m_SystemType; });
    }
}

QKTaskItemData QKTaskSystemManagerBase::CreateNewTaskItemData(const QKTaskSystemInfo& info) {
    return {info.Id(), info.TaskType(), QKTaskItemData::Unclaimed};
}

void QKTaskSystemManagerBase::SaveTaskData() {
    if (m_Data) SavedRecordStore::SaveRegistered(m_DataKeyName, *m_Data);
}

const QKTaskSystemInfo* QKTaskSystemManagerBase::GetTaskInfoById(int taskId) const {
    const appfw::DataTable<QKTaskSystemInfo>* table = GameTables::Table<QKTaskSystemInfo>();
    const QKTaskSystemInfo* row = table ? table->GetDataRow(taskId) : nullptr;
    // All systems share one table, so an id can find another system's row; that counts as not
    // found.
    return row && row->SystemType() == m_SystemType ? row : nullptr;
}

void QKTaskSystemManagerBase::ResetData(QKDataResetType resetType) {
    if (!m_Data) return;
    for (QKTaskItemData& item : m_Data->taskItemDatas) {
        const QKTaskSystemInfo* row = GetTaskInfoById(item.TaskId);
        // A row that is missing or belongs to another system leaves the item's claim state as it
        // was.
        if (row && row->ResetType() == static_cast<int>(resetType)) item.ReceiveStatus = QKTaskItemData::Unclaimed;
    }
    SaveTaskData();
}

bool QKTaskSystemManagerBase::ReceiveTaskReward(int taskId) {
    if (!m_Data) return false;
    auto& items = m_Data->taskItemDatas;
    // Only the claim state is tested, not whether the task is finished, so the caller must check
    // that first.
    const auto it = std::find_if(items.begin(), items.end(),
                                 [taskId](const QKTaskItemData& i) { return i.TaskId == taskId && !i.IsClaimed(); });
    if (it == items.end()) return false;
    it->ReceiveStatus = QKTaskItemData::Claimed;
    // Saved before true is returned, so the claim is recorded before the caller can act on the
    // result.
    SaveTaskData();
    return true;
}

}  // namespace qk::main
