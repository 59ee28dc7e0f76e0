// The challenges: achievement chains over the statistics counters, one entry per chain (its first
// unclaimed level, or its last once all are claimed), their claim states and the challenge badge.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/data/records/TaskSystemData.h"
#include "game/progression/QKTaskSystemManager.h"
#include "runtime/engine/core/Signal.h"

namespace qk::main {

// One chain's entry, in memory only.
struct ChallengeItemData {
    int TaskLevel = 0;         // 1-based level within the chain
    int MaxLevel = 0;          // saved items with this chain's TaskType
    int PlayerDataId = 0;      // the statistics row measured; 0 when the row or its counter is missing
    bool IsComplete = false;   // the counter had reached the target when the entry was built
    QKTaskItemData TaskItemData;  // the level's saved item
};

// Complete unclaimed entries first, then incomplete ones, then claimed ones, each group by TaskType
// (for TaskType values below 1000).
struct ChallengeItemComparer {
    static int Key(const ChallengeItemData& entry);
    bool operator()(const ChallengeItemData& a, const ChallengeItemData& b) const { return Key(a) < Key(b); }
};

// Main thread only. The owner calls InitManager once (the start-up passes 1 and "ChallengeSystem");
// from then on every statistics change rebuilds the entries inside the AddValue that reported it.
class ChallengeManager : public QKTaskSystemManager<ChallengeManager> {
public:
    static constexpr int ChallengeBadgeId = 1008;
    // How a moved statistic shows its progress pop-up (form 157) with the chain's rebuilt entry: by
    // default a notice to the open pop-up, or the pop-up opened with the entry as user data.
    using ShowPopupHook = std::function<void(const ChallengeItemData& current)>;

    // Public so that a test can own a manager of its own; the game uses Instance().
    ChallengeManager();
    ~ChallengeManager() override;

    // Loads the claim list (base), listens to the statistics store (making it on first use), builds
    // the entries.
    void InitManager(int systemType, std::string_view settingKey) override;
    // Claims the entry of that task when it is complete and unclaimed: the claim is saved, the level's
    // reward (RewardOf) is paid, one challenge claimed is reported to the statistics, the challenge
    // screen is notified and the status record saved. False, and nothing changes, for any other task, so
    // a second tap pays nothing. The caller shows the reward (pop-up in its show-only mode) on true.
    bool ReceiveTaskReward(int taskId) override;
    // The goods a level pays: the first of its row's reward list; none without the row or its goods.
    std::optional<GoodsData> RewardOf(int taskId) const;
    // A progress bar's fill: value / target, 0 when the target is not positive.
    static float Progress(int value, int target);

    // One entry per chain, walking the system's rows in table order (a chain's levels are contiguous
    // there, whatever order the saved list has), then SortItemDatas.
    void InitChallengeItemDatas();
    ChallengeItemData CreateNewChallengeItemData(const QKTaskItemData& taskItemData, int level) const;
    // Sorts; reports every complete unclaimed entry once to analytics; sets badge 1008 to their number;
    // notifies the challenge screen (9000 "RefreshChallengeForm", queued).
    void SortItemDatas();
    // Entries complete and not claimed yet: the badge count.
    int ClaimableCount() const;
    // Reports a task as finished the first time only; the status record is saved then.
    void OnEventCount(int id);
    // The first entry whose statistics row has that data type; an entry whose row is missing is logged
    // and passed over. Null when none.
    const ChallengeItemData* GetChallengeItemDataByPlayerDataId(int playerDataType) const;
    // The statistics listener: rebuilds the entries and shows the pop-up by the row's Popup rule.
    void OnChallengeProgress(int playerDataType);

    // Loaded on first use; made empty and saved when missing or unreadable.
    qk::main::ChallengeTaskStatusData& ChallengeTaskStatusData();
    // Writes the status record once it has been read.
    void SaveStatusData();

    void SetShowPopupHook(ShowPopupHook hook) { m_ShowPopup = std::move(hook); }

    std::vector<ChallengeItemData> ChallengeItemDatas;  // sorted by ChallengeItemComparer
    ChallengeItemComparer comparer;

private:
    ChallengeItemData CreateNewChallengeItemData(const QKTaskItemData& taskItemData, int level,
                                                 const std::vector<const QKTaskSystemInfo*>& rows) const;

    // The system's rows as of the last rebuild. A rebuild runs whenever a statistic moves, mid-battle
    // too, so it reuses this storage.
    std::vector<const QKTaskSystemInfo*> m_Rows;
    std::optional<qk::main::ChallengeTaskStatusData> mChallengeTaskStatusData;
    ShowPopupHook m_ShowPopup;
    engine::SubscriptionToken m_ValueChangeToken = 0;
    std::uint64_t m_SubscribedEpoch = 0;  // GameEntryBase::Epoch() then: a reset since took the store
};

}  // namespace qk::main
