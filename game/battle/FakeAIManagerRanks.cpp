// The roster's places, computed battle side once a second so that every screen (the live ranking, the
// team bars, the results) reads the same places whether or not a ranking form is open.
#include <algorithm>
#include <functional>

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"

namespace qk::main {
namespace {

// A dead player's entry neither gets a place nor takes one from the others: it keeps the place it had.
bool Counted(const FakeAIData& entry, bool playerDead) { return !(entry.IsPlayer && playerDead); }

}  // namespace

int FakeAIManager::RankKey(const FakeAIData& entry, bool byDucks) { return byDucks ? entry.ActivityProp1 : entry.Score; }

void FakeAIManager::RankEntries(const std::vector<std::shared_ptr<FakeAIData>>& entries, bool byDucks,
                                bool playerDead, std::vector<int>& scratch) {
    scratch.clear();
    for (const auto& entry : entries)
        if (Counted(*entry, playerDead)) scratch.push_back(RankKey(*entry, byDucks));
    std::sort(scratch.begin(), scratch.end(), std::greater<>());
    for (const auto& entry : entries) {
        if (!Counted(*entry, playerDead)) continue;
        // Keys sorted high to low: the place is one more than the count of strictly higher keys, so
        // tied entries share the better place.
        const auto higher = std::lower_bound(scratch.begin(), scratch.end(), RankKey(*entry, byDucks), std::greater<>());
        entry->Rank = static_cast<int>(higher - scratch.begin()) + 1;
    }
}

void FakeAIManager::RefreshRanks() {
    const GameService& game = GameService::Instance();
    const GameMode mode = game.CurrentMode();
    if (mode == GameMode::TeamMode) {
        RefreshTeamRank();
        return;
    }
    // Survival places by elimination: the player's snake writes its place when it dies or wins.
    if (mode == GameMode::Survival) return;
    RankEntries(mFakeAIDataList, mode == GameMode::ActivityMode, game.IsPlayerDead, m_RankScratch);
}

void FakeAIManager::RankedView(std::vector<std::shared_ptr<FakeAIData>>& out) const {
    out.assign(mFakeAIDataList.begin(), mFakeAIDataList.end());
    // Stable: entries sharing a place keep their roster order, so rows do not swap between refreshes.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->Rank < b->Rank; });
}

FakeAIManager::TeamScores FakeAIManager::TeamSums(bool playerDead) const {
    TeamScores sums{};
    for (const auto& entry : mTeamList) {
        if (!Counted(*entry, playerDead)) continue;
        sums[static_cast<std::size_t>(TeamIndex(entry->TeamType))] += entry->Score;
    }
    return sums;
}

int FakeAIManager::TeamIndex(int teamType) { return teamType == 1 ? 0 : teamType == 2 ? 1 : 2; }

int FakeAIManager::TeamPlace(const TeamScores& sums, int teamType) {
    const int own = sums[static_cast<std::size_t>(TeamIndex(teamType))];
    return 1 + static_cast<int>(std::count_if(sums.begin(), sums.end(), [own](int sum) { return sum > own; }));
}

void FakeAIManager::RefreshTeamRank() {
    const auto player = std::find_if(mTeamList.begin(), mTeamList.end(), [](const auto& e) { return e->IsPlayer; });
    if (player == mTeamList.end()) return;
    GameService& game = GameService::Instance();
    game.mTeamRank = TeamPlace(TeamSums(game.IsPlayerDead), (*player)->TeamType);
}

}  // namespace qk::main
