// The reward item the whole game passes around (a goods id with a count), the goods counts that the
// goods service stores under "GoodsData", and the record the settings screen gives each map cell.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/records/SavedRecord.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class QKGoodsInfo;
class SettingForm;

// Goods ids are goods table rows: 11001 coins, 11002 slots tickets, 11003 wheel spins, 11004 free
// revives, 11006 the no-ads marker, 11014 the event currency.
struct GoodsData {
    int gid = 0;   // goods id
    int nums = 0;  // count; negative to spend

    GoodsData() = default;
    GoodsData(int gid, int num) : gid(gid), nums(num) {}

    // The goods table row of gid; none when no row has that id or the table is not loaded. Valid until
    // the table is loaded again: callers copy what they keep.
    const QKGoodsInfo* GoodsInfo() const;

    // A reward cell of the data tables: a JSON array of {"gid","nums"} objects with every double quote
    // written twice. Empty for an empty array; empty, with a warning naming the cell's problem, for a
    // cell that does not read.
    static std::vector<GoodsData> ParseRewardText(std::string_view cellText);

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("gid", r.gid);
        member("nums", r.nums);
    }
};

// The goods counts: stored as one JSON object whose member names are goods ids in decimal and whose
// values are the counts ({"11001":300,"11002":1}), in goods id order.
class GoodsCounts {
public:
    // 0 for goods never counted.
    int Get(int gid) const;
    void Set(int gid, int count) { m_Counts[gid] = count; }
    bool Empty() const { return m_Counts.empty(); }
    const std::map<int, int>& All() const { return m_Counts; }

    // The starting goods of a new player: 300 coins and one each of 11002, 11003 and 11004.
    static GoodsCounts Starting();

    // A member name that is not a goods id in decimal, or a count that is not a 32-bit integer, makes
    // the whole text unreadable.
    friend void ReadJson(appfw::JsonReader& reader, GoodsCounts& counts);
    friend void WriteJson(appfw::OrderedJson& out, const GoodsCounts& counts);

    // A held count is never below zero.
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        for (auto& [gid, count] : r.m_Counts) range(std::to_string(gid), count, 0, INT_MAX);
    }

private:
    std::map<int, int> m_Counts;  // goods id -> count
};

// What one map cell of the settings screen shows; not stored.
struct MapItemFormData {
    engine::Ref<qk::main::SettingForm> SettingForm;  // the form that made it
    int Index = 0;                         // the row's position in the map item table
    int MapID = 0;                         // map item table row id
    std::string Icon;                      // the row's icon asset

    MapItemFormData(engine::Ref<qk::main::SettingForm> form, int index, int mapID, std::string icon)
        : SettingForm(form), Index(index), MapID(mapID), Icon(std::move(icon)) {}
};

}  // namespace qk::main
