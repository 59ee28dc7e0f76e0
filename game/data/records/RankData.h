// The half-month rank league's whole state under "RankData": the player's entry and the generated
// opponents of the player's rank and of the overall list.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

struct RankItemData {
    static constexpr int MaxRankLevel = 5;
    static constexpr int MaxShownLevel = 10'000;  // the player level's own ceiling
    static constexpr int FallbackSkinId = 1;      // the default skin, for a skin id no skin can have

    std::string Name;    // shown name (the player's entry shows the player's current name)
    std::string Icon;    // avatar sprite path
    int RankScore = 0;   // league score; lists show highest first
    int HighestKill = 0;  // best kills in one battle
    int RankSkinId = 0;  // skin of the entry's preview snake: a skin table row (the player's entry may
                         // also hold a custom colour skin's negative id, or 0 when none was known)
    int CurrRank = 0;    // rank level 1 (lowest) to 5; its badge is number 6 - CurrRank
    int CurrHighestRank = 0;  // highest rank level reached this season
    int Level = 0;            // player level shown
    bool IsPlayer = false;    // true only for the player's entry
    std::vector<int> PartList;  // [eyes, mouth] of the preview snake, drawn once

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("Name", r.Name);
        member("Icon", r.Icon);
        member("RankScore", r.RankScore);
        member("HighestKill", r.HighestKill);
        member("RankSkinId", r.RankSkinId);
        member("CurrRank", r.CurrRank);
        member("CurrHighestRank", r.CurrHighestRank);
        member("Level", r.Level);
        member("IsPlayer", r.IsPlayer);
        member("PartList", r.PartList);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("RankScore", r.RankScore, 0, INT_MAX);
        range("HighestKill", r.HighestKill, 0, INT_MAX);
        range("RankSkinId", r.RankSkinId, r.IsPlayer ? -MaxTableRowId : 1, MaxTableRowId, FallbackSkinId);
        range("CurrRank", r.CurrRank, 1, MaxRankLevel);
        range("CurrHighestRank", r.CurrHighestRank, 1, MaxRankLevel);
        range("Level", r.Level, 1, MaxShownLevel);
    }
};

// Times are milliseconds of the game clock. Lists missing in a stored record read as empty.
struct RankData {
    int RankHighestLevel = 0;  // 1 whenever a season starts
    std::int64_t RefreshRankDataTime = 0;  // last daily refresh of the same-rank opponents
    std::int64_t ClearRankDataTime = 0;    // start of the current season
    int ClearRankDataNum = 0;              // seasons started so far
    RankItemData PlayerData;
    std::vector<RankItemData> SameRankData;     // opponents of the player's rank level, topped up to 20
    std::vector<RankItemData> TotalPlayerData;  // the overall list

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("RankHighestLevel", r.RankHighestLevel);
        member("RefreshRankDataTime", r.RefreshRankDataTime);
        member("ClearRankDataTime", r.ClearRankDataTime);
        member("ClearRankDataNum", r.ClearRankDataNum);
        member("PlayerData", r.PlayerData);
        member("SameRankData", r.SameRankData);
        member("TotalPlayerData", r.TotalPlayerData);
    }
    // A stamp outside the calendar is taken to its nearest end (and so ends the season at the next
    // check); a refresh stamp outside it to the season's start, from which the opponents' daily gains
    // are counted again.
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("ClearRankDataTime", r.ClearRankDataTime, 0, LatestStampMillis);
        range("RefreshRankDataTime", r.RefreshRankDataTime, 0, LatestStampMillis, r.ClearRankDataTime);
        range("ClearRankDataNum", r.ClearRankDataNum, 0, INT_MAX);
        range("PlayerData", r.PlayerData);
        range("SameRankData", r.SameRankData);
        range("TotalPlayerData", r.TotalPlayerData);
    }
};

}  // namespace qk::main
