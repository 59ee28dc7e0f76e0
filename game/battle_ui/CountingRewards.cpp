// The reward and league formulas, in 64-bit and clamped back to int, so that no count wraps.
#include "game/battle_ui/CountingRewards.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/Saturating.h"
#include "game/battle/GameService.h"

namespace qk::main {
namespace {

// Turns a battle's counts into coins and league points without keeping any state. The sums and
// products are worked out in 64 bits and pass through Clamp before they become int again. The coin
// bonuses come from the GameService rules, the place points from a fixed table.
int Clamp(std::int64_t value) { return SaturatingToInt(value); }

}  // namespace

BattleReward ComputeBattleReward(const GameService& game, int kill, int rank, int coins) {
    BattleReward reward;
    reward.rankGold = game.GetRankingGold(rank);
    reward.killGold = game.CurrentMode() == GameMode::TeamMode ? GameService::GetTeamRankGold(game.mTeamRank)
                                                               : game.GetKillGold(kill);
    const std::int64_t sum = static_cast<std::int64_t>(coins) + reward.rankGold + reward.killGold;
    // The floor is applied before the ad's multiplier: 10 + 0 + 20 is raised to 50, and the ad
    // then offers 200.
    reward.allGold = Clamp(std::max<std::int64_t>(sum, BattleReward::MinimumGold));
    reward.mCoinNumber = Clamp(static_cast<std::int64_t>(reward.allGold) * BattleReward::AdMultiplier);
    return reward;
}

int LeaguePlacePoints(int place) {
    if (place < 1) return 0;  // no place known
    if (place == 1) return 100;
    struct Band {
        int below;
        int points;
    };
    // The bounds are exclusive and must stay ascending, since the first match wins: place 4 gives
    // 60, place 5 gives 40.
    constexpr Band kBands[] = {{5, 60}, {10, 40}, {20, 30}, {30, 20}, {50, 10}};
    for (const Band& band : kBands)
        if (place < band.below) return band.points;
    return 0;
}

LeagueResult ComputeLeagueResult(int currRank, int kill, int place) {
    LeagueResult result;
    // Rank 1 pays nothing and rank 3 pays 20; the max keeps rank 0 from turning the fee into a
    // gain of 10.
    result.entryFee = Clamp(std::max<std::int64_t>(0, 10 * static_cast<std::int64_t>(currRank) - 10));
    result.killPoints = Clamp(3 * static_cast<std::int64_t>(kill));
    result.placePoints = LeaguePlacePoints(place);
    result.total = Clamp(static_cast<std::int64_t>(result.placePoints) + result.killPoints - result.entryFee);
    return result;
}

}  // namespace qk::main
