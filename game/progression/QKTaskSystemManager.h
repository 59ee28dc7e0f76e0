// The base of the task systems whose tasks are task-system table rows of one system type: each row's
// claim state, kept in a list saved under the setting key the owner names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/records/TaskSystemData.h"
#include "game/progression/QKPlayerDataTypes.h"

namespace qk::main {

class QKTaskSystemInfo;

class QKTaskSystemInterface {
public:
    virtual ~QKTaskSystemInterface() = default;
    virtual void InitManager(int systemType, std::string_view dataKeyName) = 0;
};

// The part of QKTaskSystemManager<T> that does not depend on T. Main thread only; usable once
// InitManager has run. Rows are looked up in the registered data-table component at each use.
class QKTaskSystemManagerBase : public QKTaskSystemInterface {
public:
    // Keeps the system type and key; loads the list (an unreadable one is kept aside and rebuilt),
    // appends an item for every row without one when the list has fewer items than the system has
    // rows (new rows join at the end), or makes one item per row in table order; saves.
    void InitManager(int systemType, std::string_view dataKeyName) override;
    // The row of that id when it belongs to this system; null otherwise or without the table.
    virtual const QKTaskSystemInfo* GetTaskInfoById(int taskId) const;
    // Unclaims every item whose row has that reset type (items without a row are skipped); saves.
    virtual void ResetData(QKDataResetType resetType);
    // Claims the first unclaimed item of that task id and saves. False, and nothing changes, when there
    // is none, so that a second tap cannot claim again. Grants nothing.
    virtual bool ReceiveTaskReward(int taskId);

    // The rows of this system in table order.
    std::vector<const QKTaskSystemInfo*> QKTaskSystemInfos() const;
    // The same into `rows` (emptied first), reusing its storage.
    void QKTaskSystemInfos(std::vector<const QKTaskSystemInfo*>& rows) const;
    static QKTaskItemData CreateNewTaskItemData(const QKTaskSystemInfo& info);
    // Writes the list under the key; nothing before it exists.
    void SaveTaskData();

    // Null before InitManager.
    const std::optional<QKTaskSystemData>& Data() const { return m_Data; }
    void SetData(std::optional<QKTaskSystemData> data) { m_Data = std::move(data); }
    const std::string& DataKeyName() const { return m_DataKeyName; }

protected:
    std::optional<QKTaskSystemData> m_Data;

private:
    int m_SystemType = 0;
    std::string m_DataKeyName;
};

// Derive as `class ChallengeManager : public QKTaskSystemManager<ChallengeManager>`. Instance makes the
// single instance on first use and runs nothing; the owner calls InitManager. It lives until
// ResetInstance, which the derived manager adds to the process-state resets.
template <class T>
class QKTaskSystemManager : public QKTaskSystemManagerBase {
public:
    static T& Instance() {
        if (!m_instance) m_instance = new T();
        return *m_instance;
    }
    static void ResetInstance() { delete std::exchange(m_instance, nullptr); }

private:
    static inline T* m_instance = nullptr;
};

}  // namespace qk::main
