// The roster's places, computed battle side once a second so that every screen (the live ranking, the
// team bars, the results) reads the same places whether or not a ranking form is open.
#include <algorithm>
#include <cstddef>

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"

namespace qk::main {
namespace {

// A dead player's entry neither gets a place nor takes one from the others: it keeps the place it had.
bool Counted(const FakeAIData& entry, bool playerDead) { return !(entry.IsPlayer && playerDead); }

}  // namespace

int FakeAIManager::RankKey(const FakeAIData& entry, bool byDucks) { return byDucks ? entry.ActivityProp1 : entry.Score; }

void FakeAIManager::RankEntries(const std::vector<std::shared_ptr<FakeAIData>>& entries, bool byDucks,
                                bool playerDead, std::vector<RankSlot>& scratch) {
    scratch.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (Counted(*entries[i], playerDead)) scratch.push_back({i, entries[i].get()});
    // Tied keys fall back to the roster order, so tied entries do not swap places between refreshes;
    // std::sort, unlike std::stable_sort, sorts in place without a buffer.
    std::sort(scratch.begin(), scratch.end(), [byDucks](const RankSlot& a, const RankSlot& b) {
        const int keyA = RankKey(*a.second, byDucks);
        const int keyB = RankKey(*b.second, byDucks);
        return keyA != keyB ? keyA > keyB : a.first < b.first;
    });
    for (std::size_t place = 0; place < scratch.size(); ++place) scratch[place].second->Rank = static_cast<int>(place) + 1;
    scratch.clear();
}

void FakeAIManager::RefreshRanks() { RankPlaces(GameService::Instance().IsPlayerDead); }

void FakeAIManager::RankNewRoster() { RankPlaces(false); }

void FakeAIManager::RankPlaces(bool playerDead) {
    const GameMode mode = GameService::Instance().CurrentMode();
    if (mode == GameMode::TeamMode) {
        RefreshTeamRank();
        return;
    }
    // Survival places by elimination: the player's snake writes its place when it dies or wins.
    if (mode == GameMode::Survival) return;
    RankEntries(mFakeAIDataList, mode == GameMode::ActivityMode, playerDead, m_RankScratch);
}

void FakeAIManager::RankedView(std::vector<std::shared_ptr<FakeAIData>>& out) const {
    out.assign(mFakeAIDataList.begin(), mFakeAIDataList.end());
    // Stable: entries sharing a place keep their roster order, so rows do not swap between refreshes.
    // An insertion sort, as std::stable_sort takes a buffer from the heap at every refresh; a roster is
    // a few hundred entries at most.
    const auto byRank = [](const auto& a, const auto& b) { return a->Rank < b->Rank; };
    for (auto it = out.begin(); it != out.end(); ++it)
        std::rotate(std::upper_bound(out.begin(), it, *it, byRank), it, it + 1);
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

FakeAIManager::TeamOrder FakeAIManager::ReorderTeamBars(TeamOrder order, const TeamScores& sums) {
    for (int bar = 0; bar < 3; ++bar) {
        const int s = sums[static_cast<std::size_t>(bar)];
        const int a = sums[static_cast<std::size_t>((bar + 1) % 3)];
        const int b = sums[static_cast<std::size_t>((bar + 2) % 3)];
        const auto at = std::find(order.begin(), order.end(), bar);
        if (at == order.end()) continue;
        if (s < a && s < b && at != order.end() - 1) {
            std::rotate(at, at + 1, order.end());
        } else if (s >= a && s >= b && at != order.begin()) {
            std::rotate(order.begin(), at, at + 1);
        }
    }
    return order;
}

int FakeAIManager::TeamPlace(const TeamOrder& order, int teamType) {
    const auto at = std::find(order.begin(), order.end(), TeamIndex(teamType));
    return static_cast<int>(at - order.begin()) + 1;
}

void FakeAIManager::RefreshTeamRank() {
    GameService& game = GameService::Instance();
    m_TeamBarOrder = ReorderTeamBars(m_TeamBarOrder, TeamSums(game.IsPlayerDead));
    const auto player = std::find_if(mTeamList.begin(), mTeamList.end(), [](const auto& e) { return e->IsPlayer; });
    if (player != mTeamList.end()) game.mTeamRank = TeamPlace(m_TeamBarOrder, (*player)->TeamType);
}

}  // namespace qk::main
