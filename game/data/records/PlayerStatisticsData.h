// The statistics store's record ("QKPlayerDataKey"): one counter per statistics table row, each the
// row id with its current value.
#pragma once

#include <vector>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

// One counter.
struct QKPlayerData {
    int Id = 0;     // the statistics table row it belongs to
    int Value = 0;  // the current value

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("Id", r.Id);
        member("Value", r.Value);
    }
};

// The whole store. A new store lists one counter per row in table order; rows added to the table
// later get no counter.
struct QKPlayerSystemData {
    std::vector<QKPlayerData> PlayerDatas;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("PlayerDatas", r.PlayerDatas);
    }
};

}  // namespace qk::main
