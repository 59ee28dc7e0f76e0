// The player's goods: counts by goods id saved under "GoodsData", the rules some goods follow when they
// change, and the reader of the data tables' reward cells.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/GoodsData.h"

namespace qk::main {

class QKGoodsInfo;

// Main thread only. Every change is saved before the call returns. The counts are read and written in
// the registered settings component; goods rows are looked up in the registered data-table component at
// each call, so no row pointer is kept past the table's life.
class PropService : public Singleton<PropService> {
public:
    static constexpr int Coins = 11001;
    static constexpr int SlotsTickets = 11002;
    static constexpr int WheelSpins = 11003;
    static constexpr int FreeRevives = 11004;
    static constexpr int EventCurrency = 11014;
    static constexpr int StarterTaskSkin = 12006;  // also grants the starter-task skin
    static constexpr int GoodsGainedSoundId = 203;

    // What a change of goods does outside the counts. The game's own services unless replaced (tests).
    struct Effects {
        std::function<void(int soundId)> PlaySound;
        // Grants the skin as a reward without putting it on.
        std::function<void(int skinId)> GrantRewardSkin;
        // Statistics counters of a data type (2 coins gained, 3 coins spent); not saved by the call.
        std::function<void(int dataType, int value)> AddStatistic;
        // The one-time coin milestones after a gain: by the new balance and by the amount gained.
        std::function<void(int coins, int gained)> RefreshCoinMilestones;
    };

    PropService();
    void SetEffects(Effects effects) { m_Effects = std::move(effects); }

    // Loads the counts; the starting goods when there are none, or when the saved text does not read
    // (it is then kept under "GoodsData.corrupt" and logged). Saves.
    void Init();
    // Writes every count under "GoodsData"; logged, and nothing written, without a settings component.
    void SaveData();

    // Adds num (negative to spend) to goods id, applies its rules, announces the id on channel 6003
    // (queued), saves. Coins and the slots and wheel goods never go below 0; the slots and wheel goods are
    // capped at their tuning values. Spending more coins than are held still counts the whole num as
    // spent. A count saturates at the 32-bit limits instead of wrapping.
    void AddProp(int id, int num);
    void AddProp(const GoodsData& prop) { AddProp(prop.gid, prop.nums); }
    // Every item in list order.
    void AddProp(const std::vector<GoodsData>& list);
    // Every item of a reward cell in order.
    void AddProp(std::string_view data);

    // Sets goods id to exactly num; no rules, no sound, no notice; saves.
    void ResetProp(int id, int num);
    // Spends num (not negative) of goods id when enough are held; false, and nothing changes, otherwise.
    bool UseProp(int id, int num);
    // False for goods never counted, whatever num.
    bool IsEnough(int id, long long num) const;
    // 0 for goods never counted.
    int GetCount(int id) const { return mPropDict.Get(id); }
    // Null for an id the goods table does not have (or without the table).
    const QKGoodsInfo* GetGoodsInfo(int id) const;
    // A reward cell of the data tables (quotes possibly doubled) as reward items; empty, with a warning,
    // for a cell that does not read.
    std::vector<GoodsData> GetRewards(std::string_view json) const { return GoodsData::ParseRewardText(json); }

    // The coin-pile icon for an amount of coins: piles 4, 5 and 6 below 1000, below 2000, and above.
    static std::string GetGoldPath(int num);
    // The prop behind a goods id: type 3 (faces) 13001 -> 101; type 2 (skins) 12001 -> 11, 12002 -> 23;
    // anything else 0.
    static int GetPropId(int type, int id);

private:
    GoodsCounts mPropDict;  // stored form: member names in goods id order
    Effects m_Effects;
};

}  // namespace qk::main
