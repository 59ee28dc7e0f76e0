// The offline survival league: the player's entry, the generated opponents of the player's rank and of
// the top rank, half-month seasons, the opponents' daily gain, score changes and the rank rewards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/QKInstance.h"
#include "framework/core/QKTimeUtils.h"
#include "game/data/records/RankData.h"

namespace qk::main {

class QKRankInfo;

// Created on first use; main thread only. The state is read lazily from the record "RankData" by Init,
// which every accessor runs first. Calendar days, the half-month seasons and the days left are UTC+8
// dates of the game clock (QKTimeUtils). The rank table is expected to hold rows 1 to 5 with the row id
// equal to the rank level; a missing row is logged and the operation that needs it does nothing.
class RankService : public QKInstance<RankService> {
public:
    using DateTime = QKTimeUtils::DateTime;

    static constexpr int SameRankCount = 20;   // opponents of the player's rank
    static constexpr int TotalRankCount = 10;  // opponents of the top rank
    static constexpr int TopRankLevel = 5;     // the rank whose opponents fill the overall list
    static constexpr int RewardSkinRankRow = 3;  // the row whose AdvancedReward lists the season skins
    static constexpr int PreviewEyesFirst = 1, PreviewEyesLast = 69;      // face-part rows of the previews
    static constexpr int PreviewMouthFirst = 101, PreviewMouthLast = 160;

    // Loads the stored league, or starts season 1 at rank 1 when there is none (or it can not be read).
    void Init();
    // The state, after Init. Valid until the service is reset; callers that change it call SaveData.
    RankData& GetRankData();
    // All rank rows in table order, looked up at each call.
    std::vector<const QKRankInfo*> RankInfo() const;
    // Writes the state under "RankData".
    void SaveData();

    // The first row with that id; null when none.
    const QKRankInfo* GetRankInfo(int id) const;
    // RankScore of the row of that level; -1 when there is none.
    int GetSpecifyLevelScore(int level) const;
    // The level of the first row (table order) whose RankMaxScore exceeds score; else the last row's.
    int GetRankLevel(int score) const;

    // Applies a survival battle: the best kill count and the score change (may be negative). A rank
    // first reached this season pays the first item of its OrdinaryReward here, once per season, and
    // the reward pop-up (141) shows what was paid.
    void ChangeScore(int kill, int score);
    // The daily step of the home screens: ends the season when it is over, else lets the opponents
    // gain score once per UTC+8 calendar day and replaces the promoted ones.
    void CheckRefreshData();
    // True, and the congratulations form (155) queued in the pop-up queue, when the network time is
    // known and the current half-month season is not the one the league started in. The season goes on
    // until the player has seen its result (the form's OK or receive).
    bool CheckRankReward();
    // Starts a new season: rank 1, score 0, new opponents.
    void ClearData();
    // The skin the ending season rewards; -1 for none (rank 2 or below, no such skin, or owned).
    int GetRankRewardSkinId();

    // New lists: the player's table (the overall list from rank 5 on, else the same-rank list) with the
    // player, and the overall list with the player cut to 10; both highest score first.
    std::vector<RankItemData> GetSameRankData();
    std::vector<RankItemData> GetTotalRankData();
    // The eyes and mouth of an overall-list entry's preview snake. `shown` is a copy from
    // GetTotalRankData; its stored entry (the player's, or the opponent of that name and score) keeps
    // the parts it has, else draws them once (eyes 1..69, mouth 101..160) and the league is saved, so
    // that later openings show the same faces. An entry no longer stored gets parts for this showing.
    std::vector<int> GivePreviewParts(const RankItemData& shown);

    // Whole days left in the season on the game clock's UTC+8 date: to day 15 in the first half, to the
    // month's last day in the second, plus 1 (the 10th at noon gives 5, the 15th at noon 1).
    int GetDaysLeft() const;
    static int GetMonthDays(int year, int month);
    static QKTimeUtils::Ticks GetSpecifyTimeLeft(DateTime time1, DateTime time2) { return time1 - time2; }
    // The season a UTC+8 date falls in: two a month, counted from year 0, so that a new year is a new
    // season whatever the month.
    static int SeasonIndex(DateTime time);

    // The AI type weights of survival opponents at a survival stage (element i weighs the i-th AI type
    // row): the stage's weights of the player's rank row; without such a row, six zeros and 100.
    std::vector<int> GetAIType(int state);

private:
    friend class QKInstance<RankService>;
    RankService() = default;

    void InitPlayerName();
    void InitRankData();
    void RefreshSameRankData();
    void RefreshTotalRankData();
    RankItemData GetRandomData(const QKRankInfo& info, int maxScore);
    RankItemData NewOpponent(const QKRankInfo& info, int score, int highestKill, int minLevel);
    std::string GetName();
    std::string GetRankingForm() const;
    static int GetRandomSkinId();
    bool IsAllowRefreshData(int rank) const;
    void PayFirstReward(const QKRankInfo& row);
    // The row of a level the league needs; null, logged, when the table lacks it.
    const QKRankInfo* RequiredRow(int id) const;
    void ValidateRows() const;

    bool init = false;
    RankData mRankData;
    std::vector<std::string> mPlayerNames;  // names still free for new opponents
    std::vector<std::string> mPlayerIcons;  // portraits for new opponents
};

}  // namespace qk::main
