// Building the challenge entries from the claim list and the statistics, keeping them current on every
// statistics change, the badge and the one-time analytics report of finished challenges.
#include "game/progression/ChallengeManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKPlayerDataInfo.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/RedDotDao.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;
// Keeps one visible entry per challenge chain, rebuilt from the task table, the saved claims and
// the player statistics. InitManager subscribes to statistics changes and builds the list; a
// change that matches an entry rebuilds it through OnChallengeProgress and may raise a popup. Each
// rebuild ends in SortItemDatas, which orders the entries, reports newly claimable ones, sets the
// badge and notifies the form. Rebuilding replaces the entries, so no pointer or iterator into
// ChallengeItemDatas may be kept across it. The ids already reported are saved separately, so a
// challenge is reported once even after a restart.
constexpr std::string_view StatusDataKey = Constant::DataKey::ChallengeTaskStatusData;

// The row's Popup rule.
constexpr int PopupNever = 3;
// Any value other than these two pops up on each matching change until the entry is complete.
constexpr int PopupOnCompletion = 2;

bool IsClaimable(const ChallengeItemData& entry) { return entry.IsComplete && !entry.TaskItemData.IsClaimed(); }

// An open popup is handed the new entry by notification, so quick successive changes reuse one
// form.
void ShowPopupForm(const ChallengeItemData& current) {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::ChallengePopupForm)) {
        QKNotification::Push(nullptr, Notification::EventId_Challenge, Notification::RefreshChallengePopupForm, current);
    } else {
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ChallengePopupForm, current);
    }
}

// The constant exists for its initializer, which registers the reset while the program's static
// objects are set up.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "ChallengeManager",
                                                  &QKTaskSystemManager<ChallengeManager>::ResetInstance);

}  // namespace

// Shifts the chain type into bands. For type 3, a claimable entry gets -997, one in progress 3,
// and a completed and claimed one 1003. The bands stay apart only while types lie between 0 and
// 999.
int ChallengeItemComparer::Key(const ChallengeItemData& entry) {
    return entry.TaskItemData.TaskType + (entry.TaskItemData.IsClaimed() ? 2000 : 0) - (entry.IsComplete ? 1000 : 0);
}

ChallengeManager::ChallengeManager() : m_ShowPopup(ShowPopupForm) {}

// The game's manager goes at the process-state reset, after the store it listened to: asking for the
// store then would make a new one.
ChallengeManager::~ChallengeManager() {
    // An equal epoch means no reset has come between, so the store asked for here is the one that
    // issued the token.
    if (m_ValueChangeToken != 0 && m_SubscribedEpoch == GameEntryBase::Epoch())
        QKPlayerDataManager::Instance().OnValueChange.Unsubscribe(m_ValueChangeToken);
}

void ChallengeManager::InitManager(int systemType, std::string_view settingKey) {
    QKTaskSystemManagerBase::InitManager(systemType, settingKey);
    ChallengeItemDatas.clear();
    // The store is made anew after a process-state reset (a restart): listen to the one there is now.
    QKPlayerDataManager::ValueChange& changes = QKPlayerDataManager::Instance().OnValueChange;
    // Calling InitManager again keeps a live subscription. A second one would run the rebuild and
    // the popup twice for each change.
    if (m_ValueChangeToken == 0 || !changes.IsSubscribed(m_ValueChangeToken)) {
        m_ValueChangeToken = changes.Subscribe(
            [this](int playerDataType) { OnChallengeProgress(playerDataType); });
        m_SubscribedEpoch = GameEntryBase::Epoch();
    }
    InitChallengeItemDatas();
}

bool ChallengeManager::ReceiveTaskReward(int taskId) {
    const auto entry = std::find_if(ChallengeItemDatas.begin(), ChallengeItemDatas.end(),
                                    [taskId](const ChallengeItemData& e) { return e.TaskItemData.TaskId == taskId; });
    // Turns away an unknown, unfinished or already claimed task before anything is given, so a
    // second press on the same entry yields no second reward.
    if (entry == ChallengeItemDatas.end() || !IsClaimable(*entry)) return false;
    if (!QKTaskSystemManagerBase::ReceiveTaskReward(taskId)) return false;
    // The entry shows the claim until the next rebuild moves its chain on.
    entry->TaskItemData.ReceiveStatus = QKTaskItemData::Claimed;
    // A row without goods adds nothing, yet the claim stands.
    if (const std::optional<GoodsData> goods = RewardOf(taskId)) PropService::Instance().AddProp(*goods);
    // A statistics change can come back through OnChallengeProgress and rebuild the list, so entry
    // must not be used from here on.
    QKPlayerDataManager::Instance().AddValue(QKPlayerDataType::ChallengesClaimed, 1);
    QKNotification::Push(this, Notification::EventId_Challenge, Notification::RefreshChallengeForm);
    SaveStatusData();
    return true;
}

std::optional<GoodsData> ChallengeManager::RewardOf(int taskId) const {
    const QKTaskSystemInfo* row = GetTaskInfoById(taskId);
    if (!row) return std::nullopt;
    const std::vector<GoodsData> goods = PropService::Instance().GetRewards(row->Reward());
    if (goods.empty()) return std::nullopt;
    // A challenge pays one kind of goods: anything after the first in the row's reward is ignored.
    return goods.front();
}

float ChallengeManager::Progress(int value, int target) {
    // Not capped: 15 of 10 gives 1.5. A target of 0 or below gives 0 instead of a division by
    // zero.
    return target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 0.0f;
}

void ChallengeManager::InitChallengeItemDatas() {
    ChallengeItemDatas.clear();
    // Without claim data the list stays empty, but the sort below still runs, so the badge drops
    // to 0 and the form is told.
    if (m_Data) {
        QKTaskSystemInfos(m_Rows);
        const std::vector<const QKTaskSystemInfo*>& rows = m_Rows;
        // The row's saved claim state (unclaimed when the list has no item for it), in the row's chain.
        const auto savedItem = [this](const QKTaskSystemInfo& row) {
            const std::vector<QKTaskItemData>& items = m_Data->taskItemDatas;
            const auto found = std::find_if(items.begin(), items.end(),
                                            [&row](const QKTaskItemData& item) { return item.TaskId == row.Id(); });
            // Works on a copy; setting the type below leaves the saved claim list untouched.
            QKTaskItemData item = found != items.end() ? *found : CreateNewTaskItemData(row);
            item.TaskType = row.TaskType();
            return item;
        };
        const auto hasEntry = [this](int taskType) {
            return std::any_of(ChallengeItemDatas.begin(), ChallengeItemDatas.end(),
                               [taskType](const ChallengeItemData& e) { return e.TaskItemData.TaskType == taskType; });
        };
        // 0 marks "no chain yet", so level counting relies on chain types being nonzero.
        int currentType = 0;
        int level = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QKTaskItemData item = savedItem(*rows[i]);
            if (item.TaskType != currentType) {
                currentType = item.TaskType;
                level = 1;
            }
            const bool runGoesOn = i + 1 < rows.size() && rows[i + 1]->TaskType() == currentType;
            // Claimed levels are stepped over while the chain continues. With three levels and the
            // first claimed, the second is added as level 2, and the third is then held back by
            // hasEntry. With all three claimed, the last has no successor and is added as level 3.
            if (item.IsClaimed() && runGoesOn) {
                ++level;
                continue;
            }
            // A chain shows once: its first unclaimed level, or its last level when all are claimed.
            if (!hasEntry(currentType)) ChallengeItemDatas.push_back(CreateNewChallengeItemData(item, level, rows));
        }
    }
    SortItemDatas();
}

ChallengeItemData ChallengeManager::CreateNewChallengeItemData(const QKTaskItemData& taskItemData, int level) const {
    return CreateNewChallengeItemData(taskItemData, level, QKTaskSystemInfos());
}

ChallengeItemData ChallengeManager::CreateNewChallengeItemData(const QKTaskItemData& taskItemData, int level,
                                                               const std::vector<const QKTaskSystemInfo*>& rows) const {
    ChallengeItemData entry;
    entry.TaskItemData = taskItemData;
    entry.TaskLevel = level;
    // If the row or its counter is missing, PlayerDataId and IsComplete keep their defaults.
    if (const QKTaskSystemInfo* row = GetTaskInfoById(taskItemData.TaskId)) {
        if (const QKPlayerData* counter = QKPlayerDataManager::Instance().GetDataById(row->PlayerDataId())) {
            entry.PlayerDataId = row->PlayerDataId();
            // Reaching the target exactly counts: 10 of 10 is complete.
            entry.IsComplete = counter->Value >= row->TaskTarget();
        }
    }
    // Counts the chain's rows whatever their claim state, so the entry can read as level 2 of 3.
    entry.MaxLevel = static_cast<int>(std::count_if(rows.begin(), rows.end(), [&taskItemData](const QKTaskSystemInfo* row) {
        return row->TaskType() == taskItemData.TaskType;
    }));
    return entry;
}

void ChallengeManager::SortItemDatas() {
    // A stable insertion sort: the list holds one entry per chain, and std::stable_sort would take a
    // buffer from the heap at every rebuild.
    for (auto it = ChallengeItemDatas.begin(); it != ChallengeItemDatas.end(); ++it)
        std::rotate(std::upper_bound(ChallengeItemDatas.begin(), it, *it, comparer), it, std::next(it));
    for (const ChallengeItemData& entry : ChallengeItemDatas) {
        // Runs at each rebuild; OnEventCount drops the ids it has already reported.
        if (IsClaimable(entry)) OnEventCount(entry.TaskItemData.TaskId);
    }
    // Sent even when the count is 0, which is what clears the badge after the last claim.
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
    // The dictionary belongs to the shared SDK manager, so keys from an earlier event are dropped
    // first.
    sdk.ParameDict.clear();
    sdk.ParameDict["id"] = std::to_string(id);
    sdk.OnEventCount("challenge_finish", sdk.ParameDict);
    // Saved at once, so the id is still known as reported after a restart.
    SaveStatusData();
}

// Goes from each entry's counter id to that counter's data type, and returns the first match. The
// pointer holds until the next rebuild.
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
    // A statistic that no visible entry follows costs no rebuild.
    if (!entry) return;
    // The rebuild replaces the entries: keep what is needed of the old one.
    const bool wasComplete = entry->IsComplete;
    const int taskType = entry->TaskItemData.TaskType;
    const int taskId = entry->TaskItemData.TaskId;
    InitChallengeItemDatas();

    const auto current = std::find_if(ChallengeItemDatas.begin(), ChallengeItemDatas.end(),
                                      [taskType](const ChallengeItemData& e) { return e.TaskItemData.TaskType == taskType; });
    // The popup rule comes from the level that was showing before the change, while the entry
    // passed on is the chain's current one.
    const QKTaskSystemInfo* row = GetTaskInfoById(taskId);
    if (current == ChallengeItemDatas.end() || !row) return;
    // With a target of 10, going from 8 to 9 pops up unless the rule is never or on completion;
    // going from 9 to 10 pops up for on completion too; going from 10 to 11 shows nothing.
    bool show = !wasComplete;
    if (row->Popup() == PopupNever) show = false;
    if (row->Popup() == PopupOnCompletion) show = !wasComplete && current->IsComplete;
    if (show && m_ShowPopup) m_ShowPopup(*current);
}

ChallengeTaskStatusData& ChallengeManager::ChallengeTaskStatusData() {
    if (!mChallengeTaskStatusData) {
        // The qualified name is needed because this method hides the type of the same name.
        qk::main::ChallengeTaskStatusData loaded;
        const bool read = SavedRecordStore::LoadRegistered(StatusDataKey, loaded) == RecordLoad::Read;
        // Stored before the save below, since SaveStatusData writes nothing while the member is
        // empty. A record that could not be read is thus replaced by what loaded holds.
        mChallengeTaskStatusData = std::move(loaded);
        if (!read) SaveStatusData();
    }
    return *mChallengeTaskStatusData;
}

void ChallengeManager::SaveStatusData() {
    // Before the first load there is nothing to write, so a save then leaves the stored record as
    // it is.
    if (mChallengeTaskStatusData) SavedRecordStore::SaveRegistered(StatusDataKey, *mChallengeTaskStatusData);
}

}  // namespace qk::main
