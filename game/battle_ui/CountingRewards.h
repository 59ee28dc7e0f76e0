// The results screen's reward and league formulas: the coins a battle grants (picked-up coins, the
// place and kill or team bonuses, the floor of 50, the ad's four times more) and the survival league's
// points (entry fee, kill and place points).
#pragma once

namespace qk::main {

class GameService;

struct BattleReward {
    static constexpr int MinimumGold = 50;
    static constexpr int AdMultiplier = 4;

    int rankGold = 0;  // place bonus
    int killGold = 0;  // kill bonus, or in team mode the team-place bonus
    int allGold = 0;   // coins granted for the battle, at least MinimumGold
    int mCoinNumber = 0;  // extra coins of the rewarded ad
};

// The battle's coins by the current mode of `game` (its rules: GetRankingGold, GetKillGold and, in team
// mode, GetTeamRankGold of its mTeamRank). Sums saturate instead of overflowing.
BattleReward ComputeBattleReward(const GameService& game, int kill, int rank, int coins);

struct LeagueResult {
    int entryFee = 0;
    int killPoints = 0;
    int placePoints = 0;
    int total = 0;  // may be negative
};

// A survival battle's league points for the league rank held before it, its kills and its place.
LeagueResult ComputeLeagueResult(int currRank, int kill, int place);
// The points of a final place: 100 for first down to 0 from place 50 on (and for no place).
int LeaguePlacePoints(int place);

}  // namespace qk::main
