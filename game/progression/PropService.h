// The player's goods: counts by goods id saved under "GoodsData", the rules some goods follow when they
// change, and the reader of the data tables' reward cells.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/GoodsData.h"

namespace qk::main {

class QKGoodsInfo;

// Main thread only. Every change is saved before the call returns.
class PropService : public Singleton<PropService> {
public:
    // Keeps the goods rows and loads the counts (the starting goods when there are none); saves.
    void Init() {}
    // Adds num (negative to spend) to goods id, applies its rules, announces it, saves.
    void AddProp(int id, int num) {}
    // Sets goods id to exactly num; no rules, no notice; saves.
    void ResetProp(int id, int num) {}
    // Spends num of goods id when enough are held.
    bool UseProp(int id, int num) { return false; }
    bool IsEnough(int id, long long num) const { return false; }
    // 0 for goods never counted.
    int GetCount(int id) const { return 0; }
    // Null for an id the goods table does not have.
    const QKGoodsInfo* GetGoodsInfo(int id) const { return nullptr; }
    // A reward cell of the data tables as reward items.
    std::vector<GoodsData> GetRewards(std::string_view json) const { return {}; }
};

}  // namespace qk::main
