// The statistics store: the player's lifetime counters (kills, coins, ads, scores, seconds ...), one per
// statistics table row, folded by each row's save rule and saved under "QKPlayerDataKey".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/QKInstance.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/records/PlayerStatisticsData.h"
#include "game/progression/QKPlayerDataTypes.h"
#include "runtime/engine/core/Signal.h"

namespace qk::main {

class QKPlayerDataInfo;

// Main thread only. The counters in memory are the truth; they are written only when the store is
// built new, on application pause and quit, by RefreshData and when the challenge screen opens:
// AddValue never writes. Rows come from the registered data-table component at each use.
class QKPlayerDataManager : public QKInstance<QKPlayerDataManager> {
public:
    static constexpr std::string_view QKPlayerDataKey = Constant::DataKey::QKPlayerDataKey;
    // Called after every AddValue with the data type reported, also when no counter has that type.
    using ValueChange = engine::Signal<int>;

    // Public so that a test can own a store of its own; the game uses Instance().
    QKPlayerDataManager() = default;
    ~QKPlayerDataManager() override;

    // Loads the store, or builds it new (one seeded counter per row) and saves it when it is missing,
    // empty or unreadable (the unreadable text is kept aside); then saves on pause and quit.
    void InitData() override;

    // Null before InitData.
    const std::optional<QKPlayerSystemData>& PlayerData() const { return m_PlayerData; }
    void SetPlayerData(std::optional<QKPlayerSystemData> playerData) { m_PlayerData = std::move(playerData); }
    // Every statistics row in table order; empty without the table.
    std::vector<const QKPlayerDataInfo*> PlayerDataInfos() const;

    // Saves when pause is true; nothing on resume.
    void Pause(bool pause);
    void Quit();
    // Writes the store under "QKPlayerDataKey"; nothing before it exists.
    void SaveData();

    // Null when the table or the row is missing.
    const QKPlayerDataInfo* GetInfoById(int id) const;
    // The counter of that row id; null before the store exists or when the row has no counter.
    const QKPlayerData* GetDataById(int id) const;
    // Zeroes the counters whose row has that reset type (counters without a row are kept), saves.
    void RefreshData(QKDataResetType resetType);
    // Folds value into every counter whose row has that data type, by the row's save rule, then calls
    // OnValueChange. Nothing at all, no call either, before the store exists.
    void AddValue(int dataType, int value);
    // Buffers eaten food; with add, reports the buffer as data type 12 and empties it.
    void AddFoodNum(int num, bool add);

    ValueChange OnValueChange;
    int foodNum = 0;  // food eaten, not yet reported

private:
    // The counter's first value in a new store, by its row's data type.
    static int SeedValue(int dataType);

    std::optional<QKPlayerSystemData> m_PlayerData;
    engine::SubscriptionToken m_PauseToken = 0;
    engine::SubscriptionToken m_QuitToken = 0;
};

}  // namespace qk::main
