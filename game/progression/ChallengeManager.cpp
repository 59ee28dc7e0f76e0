// Building the challenge entries from the claim list and the statistics, keeping them current on every
// statistics change, the badge and the one-time analytics report of finished challenges.
#include "game/progression/ChallengeManager.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKPlayerDataInfo.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/RedDotDao.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;
constexpr std::string_view StatusDataKey = Constant::DataKey::ChallengeTaskStatusData;

// The row's Popup rule.
constexpr int PopupNever = 3;
constexpr int PopupOnCompletion = 2;

bool IsClaimable(const ChallengeItemData& entry) { return entry.IsComplete && !entry.TaskItemData.IsClaimed(); }

void ShowPopupForm(const ChallengeItemData& current) {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::ChallengePopupForm)) {
        QKNotification::Push(nullptr, Notification::EventId_Challenge, Notification::RefreshChallengePopupForm, current);
    } else {
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ChallengePopupForm, current);
    }
}

}  // namespace

int ChallengeItemComparer::Key(const ChallengeItemData& entry) {
    return entry.TaskItemData.TaskType + (entry.TaskItemData.IsClaimed() ? 2000 : 0) - (entry.IsComplete ? 1000 : 0);
}

ChallengeManager::ChallengeManager() : m_ShowPopup(ShowPopupForm) {}

ChallengeManager::~ChallengeManager() {
    if (m_ValueChangeToken != 0) QKPlayerDataManager::Instance().OnValueChange.Unsubscribe(m_ValueChangeToken);
}

void ChallengeManager::InitManager(int systemType, std::string_view settingKey) {
    QKTaskSystemManagerBase::InitManager(systemType, settingKey);
    ChallengeItemDatas.clear();
    if (m_ValueChangeToken == 0) {
        m_ValueChangeToken = QKPlayerDataManager::Instance().OnValueChange.Subscribe(
            [this](int playerDataType) { OnChallengeProgress(playerDataType); });
    }
    InitChallengeItemDatas();
}

void ChallengeManager::ReceiveTaskReward(int taskId) {
    QKTaskSystemManagerBase::ReceiveTaskReward(taskId);
    QKPlayerDataManager::Instance().AddValue(QKPlayerDataType::ChallengesClaimed, 1);
    QKNotification::Push(this, Notification::EventId_Challenge, Notification::RefreshChallengeForm);
    SaveStatusData();
}

void ChallengeManager::InitChallengeItemDatas() {
    ChallengeItemDatas.clear();
    if (m_Data) {
        const std::vector<QKTaskItemData>& items = m_Data->taskItemDatas;
        int currentType = 0;
        int level = 0;
        const auto hasEntry = [this](int taskType) {
            return std::any_of(ChallengeItemDatas.begin(), ChallengeItemDatas.end(),
                               [taskType](const ChallengeItemData& e) { return e.TaskItemData.TaskType == taskType; });
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QKTaskItemData& item = items[i];
            if (item.TaskType != currentType) {
                currentType = item.TaskType;
                level = 1;
            }
            const bool runGoesOn = i + 1 < items.size() && items[i + 1].TaskType == currentType;
            if (item.IsClaimed() && runGoesOn) {
                ++level;
                continue;
            }
            // A chain shows once: its first unclaimed level, or its last level when all are claimed.
            if (!hasEntry(currentType)) ChallengeItemDatas.push_back(CreateNewChallengeItemData(item, level));
        }
    }
    SortItemDatas();
}

ChallengeItemData ChallengeManager::CreateNewChallengeItemData(const QKTaskItemData& taskItemData, int level) const {
    ChallengeItemData entry;
    entry.TaskItemData = taskItemData;
    entry.TaskLevel = level;
    if (const QKTaskSystemInfo* row = GetTaskInfoById(taskItemData.TaskId)) {
        if (const QKPlayerData* counter = QKPlayerDataManager::Instance().GetDataById(row->PlayerDataId())) {
            entry.PlayerDataId = row->PlayerDataId();
            entry.IsComplete = counter->Value >= row->TaskTarget();
        }
    }
    if (m_Data) {
        entry.MaxLevel = static_cast<int>(std::count_if(
            m_Data->taskItemDatas.begin(), m_Data->taskItemDatas.end(),
            [&taskItemData](const QKTaskItemData& item) { return item.TaskType == taskItemData.TaskType; }));
    }
    return entry;
}

void ChallengeManager::SortItemDatas() {
    std::stable_sort(ChallengeItemDatas.begin(), ChallengeItemDatas.end(), comparer);
    for (const ChallengeItemData& entry : ChallengeItemDatas) {
        if (IsClaimable(entry)) OnEventCount(entry.TaskItemData.TaskId);
    }
    RedDotDao::Instance().RefreshReddotNum(ChallengeBadgeId, ClaimableCount());
    QKNotification::Push(this, Notification::EventId_Challenge, Notification::RefreshChallengeForm);
}

int ChallengeManager::ClaimableCount() const {
    return static_cast<int>(std::count_if(ChallengeItemDatas.begin(), ChallengeItemDatas.end(), IsClaimable));
}

void ChallengeManager::OnEventCount(int id) {
    std::vector<int>& reported = ChallengeTaskStatusData().TaskIdList;
    if (std::find(reported.begin(), reported.end(), id) != reported.end()) return;
    reported.push_back(id);
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    sdk.ParameDict["id"] = std::to_string(id);
    sdk.OnEventCount("challenge_finish", sdk.ParameDict);
    SaveStatusData();
}

const ChallengeItemData* ChallengeManager::GetChallengeItemDataByPlayerDataId(int playerDataType) const {
    const QKPlayerDataManager& statistics = QKPlayerDataManager::Instance();
    for (const ChallengeItemData& entry : ChallengeItemDatas) {
        const QKPlayerDataInfo* row = statistics.GetInfoById(entry.PlayerDataId);
        if (!row) {
            engine::Log::Error("没有找到对应的id:" + std::to_string(entry.PlayerDataId));
            continue;
        }
        if (row->DataType() == playerDataType) return &entry;
    }
    return nullptr;
}

void ChallengeManager::OnChallengeProgress(int playerDataType) {
    const ChallengeItemData* entry = GetChallengeItemDataByPlayerDataId(playerDataType);
    if (!entry) return;
    // The rebuild replaces the entries: keep what is needed of the old one.
    const bool wasComplete = entry->IsComplete;
    const int taskType = entry->TaskItemData.TaskType;
    const int taskId = entry->TaskItemData.TaskId;
    InitChallengeItemDatas();

    const auto current = std::find_if(ChallengeItemDatas.begin(), ChallengeItemDatas.end(),
                                      [taskType](const ChallengeItemData& e) { return e.TaskItemData.TaskType == taskType; });
    const QKTaskSystemInfo* row = GetTaskInfoById(taskId);
    if (current == ChallengeItemDatas.end() || !row) return;
    bool show = !wasComplete;
    if (row->Popup() == PopupNever) show = false;
    if (row->Popup() == PopupOnCompletion) show = !wasComplete && current->IsComplete;
    if (show && m_ShowPopup) m_ShowPopup(*current);
}

ChallengeTaskStatusData& ChallengeManager::ChallengeTaskStatusData() {
    if (!mChallengeTaskStatusData) {
        qk::main::ChallengeTaskStatusData loaded;
        const bool read = SavedRecordStore::LoadRegistered(StatusDataKey, loaded) == RecordLoad::Read;
        mChallengeTaskStatusData = std::move(loaded);
        if (!read) SaveStatusData();
    }
    return *mChallengeTaskStatusData;
}

void ChallengeManager::SaveStatusData() {
    if (mChallengeTaskStatusData) SavedRecordStore::SaveRegistered(StatusDataKey, *mChallengeTaskStatusData);
}

}  // namespace qk::main
