// The statistics store's record ("QKPlayerDataKey"): one counter per statistics table row, each the
// row id with its current value.
#pragma once

#include <climits>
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
    // Every statistic counts up from 0; an id that no row can have becomes 0, which no row has either.
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("Id", r.Id, 0, MaxTableRowId, 0);
        range("Value", r.Value, 0, INT_MAX);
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
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("PlayerDatas", r.PlayerDatas);
    }
};

}  // namespace qk::main
