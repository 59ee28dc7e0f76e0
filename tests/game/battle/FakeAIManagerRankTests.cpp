// The roster's places: one place per entry, ties in roster order, a dead player neither gets a place
// nor takes one, the event mode ranks by ducks, the team place is its bar's place in the bars' order;
// and in a running battle the places are kept by the roster's tick with no ranking form open, while a
// new team battle starts its bars and team place afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/progression/PlayerService.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

using Roster = std::vector<std::shared_ptr<FakeAIData>>;

Roster Entries(const std::vector<int>& scores, int playerAt) {
    Roster roster;
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        roster.push_back(std::make_shared<FakeAIData>(i, "n" + std::to_string(i), scores[static_cast<std::size_t>(i)]));
        roster.back()->IsPlayer = i == playerAt;
        roster.back()->ActivityProp1 = 100 - scores[static_cast<std::size_t>(i)];
    }
    return roster;
}

std::vector<int> Ranks(const Roster& roster) {
    std::vector<int> ranks;
    for (const auto& entry : roster) ranks.push_back(entry->Rank);
    return ranks;
}

TEST(RosterRankTest, PlacesFollowTheKeyOneByOneWithTiesInRosterOrder) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        int playerAt;
        bool playerDead;
        bool byDucks;
        int playerRankBefore;
        std::vector<int> ranks;
    };
    const Case cases[] = {
        {"distinct", {50, 90, 10, 70}, 3, false, false, 0, {3, 1, 4, 2}},
        {"ties take consecutive places", {70, 90, 70, 10}, -1, false, false, 0, {2, 1, 3, 4}},
        {"all tied", {5, 5, 5}, 0, false, false, 0, {1, 2, 3}},
        {"a dead player keeps his place and takes none", {50, 90, 10, 70}, 1, true, false, 7, {2, 7, 3, 1}},
        {"a dead player tied with another", {70, 70, 10}, 0, true, false, 4, {4, 1, 2}},
        {"the event mode ranks by ducks", {50, 90, 10, 70}, -1, false, true, 0, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster roster = Entries(c.scores, c.playerAt);
        if (c.playerAt >= 0) roster[static_cast<std::size_t>(c.playerAt)]->Rank = c.playerRankBefore;
        std::vector<FakeAIManager::RankSlot> scratch;
        FakeAIManager::RankEntries(roster, c.byDucks, c.playerDead, scratch);
        EXPECT_EQ(Ranks(roster), c.ranks);
        for (int i = 0; i < static_cast<int>(roster.size()); ++i)
            EXPECT_EQ(roster[static_cast<std::size_t>(i)]->ID, i) << "the list keeps its order";
    }
}

TEST(RosterRankTest, TheTeamPlaceIsTheBarsPlaceAfterOneReorder) {
    struct Case {
        FakeAIManager::TeamScores sums;        // green, yellow, red
        FakeAIManager::TeamOrder before, after;  // team indices best first: 0 green, 1 yellow, 2 red
        std::array<int, 3> places;             // of TeamType 1, 2, 3 after the reorder
    };
    const Case cases[] = {
        // All level at the start: each bar in turn goes first, so the last one handled, red, ends on top.
        {{0, 0, 0}, {0, 1, 2}, {2, 1, 0}, {3, 2, 1}},
        {{0, 0, 0}, {2, 1, 0}, {2, 1, 0}, {3, 2, 1}},
        // Level for the best: yellow, handled after green, ends above it.
        {{500, 500, 200}, {0, 1, 2}, {1, 0, 2}, {2, 1, 3}},
        // Level below the best: the two keep their order.
        {{900, 300, 300}, {0, 2, 1}, {0, 2, 1}, {1, 3, 2}},
        {{900, 300, 300}, {1, 0, 2}, {0, 1, 2}, {1, 2, 3}},
        {{100, 300, 200}, {0, 1, 2}, {1, 2, 0}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sums[0] << "/" << c.sums[1] << "/" << c.sums[2]);
        const FakeAIManager::TeamOrder order = FakeAIManager::ReorderTeamBars(c.before, c.sums);
        EXPECT_EQ(order, c.after);
        EXPECT_EQ(FakeAIManager::ReorderTeamBars(order, c.sums), order) << "the same sums keep the order";
        for (int team = 1; team <= 3; ++team)
            EXPECT_EQ(FakeAIManager::TeamPlace(order, team), c.places[static_cast<std::size_t>(team - 1)]) << "team " << team;
    }
    EXPECT_EQ(FakeAIManager::TeamIndex(7), 2) << "any other team counts as red";
}

class RosterRankWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.RunToMain();
        ASSERT_TRUE(m_World.InMain());
        m_Roster = FakeAIManager::Instance;
        ASSERT_NE(m_Roster, nullptr);
        PlayerService::Instance().userData.isNoviceGuide = true;
        // No ranking form opens: the places must not depend on one.
        PlayerService::Instance().settingData.EnableInterface = false;
    }
    void TearDown() override { m_Roster->Clear(); }

    testing::StartupTestWorld m_World;
    FakeAIManager* m_Roster = nullptr;
};

TEST_F(RosterRankWorldTest, TheTickKeepsThePlayersPlaceWithoutARankingForm) {
    GameService::Instance().SetCurrentMode(GameMode::Endless);
    m_Roster->Count = 20;
    m_Roster->Init(nullptr);
    GameService& game = GameService::Instance();
    game.IsPlayerDead = false;
    Roster& entries = m_Roster->FakeAIDataList();
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->Score = entries[i]->IsPlayer ? 1'000'000 : static_cast<int>(i);
    m_Roster->AddScore();
    EXPECT_EQ(m_Roster->PlayerData()->Rank, 1);

    m_Roster->PlayerData()->Score = 0;
    m_Roster->AddScore();
    EXPECT_EQ(m_Roster->PlayerData()->Rank, static_cast<int>(entries.size())) << "last, below every opponent";

    game.IsPlayerDead = true;
    m_Roster->PlayerData()->Score = 2'000'000;
    m_Roster->AddScore();
    EXPECT_EQ(m_Roster->PlayerData()->Rank, static_cast<int>(entries.size())) << "a dead player keeps his place";
    int first = 0;
    for (const auto& entry : entries) first += !entry->IsPlayer && entry->Rank == 1;
    EXPECT_EQ(first, 1) << "the others rank without him";
}

TEST_F(RosterRankWorldTest, ANewRosterPlacesThePlayerWhileTheLastBattlesSnakeIsDead) {
    // The build comes before the new snake shows: a place left at 0 would put the player on top of
    // the live ranking (sorted by place) until the first score tick.
    GameService& game = GameService::Instance();
    game.SetCurrentMode(GameMode::Endless);
    game.IsPlayerDead = true;
    m_Roster->Count = 20;
    m_Roster->Init(nullptr);
    const int entries = static_cast<int>(m_Roster->FakeAIDataList().size());
    const int place = m_Roster->PlayerData()->Rank;
    EXPECT_GE(place, 1);
    EXPECT_LE(place, entries);
    std::vector<int> places;
    for (const auto& entry : m_Roster->FakeAIDataList()) places.push_back(entry->Rank);
    std::sort(places.begin(), places.end());
    for (int i = 0; i < entries; ++i) EXPECT_EQ(places[static_cast<std::size_t>(i)], i + 1) << "each place once";
}

TEST_F(RosterRankWorldTest, ATeamBattleStartsItsTeamPlaceAfresh) {
    GameService& game = GameService::Instance();
    game.SetCurrentMode(GameMode::TeamMode);
    game.mTeamRank = 3;  // left from the last battle
    m_Roster->InitDict(nullptr);
    int playerTeam = 0;
    for (const auto& entry : m_Roster->GetTeamList())
        if (entry->IsPlayer) playerTeam = entry->TeamType;
    // All sums 0 from green, yellow, red: red, yellow, green.
    EXPECT_EQ(game.mTeamRank, 4 - playerTeam) << "team " << playerTeam;
    game.IsPlayerDead = false;
    for (const auto& entry : m_Roster->GetTeamList()) entry->Score = entry->TeamType == playerTeam ? 0 : 10;
    m_Roster->AddScore();
    EXPECT_EQ(game.mTeamRank, 3);
    m_Roster->Clear();
    EXPECT_EQ(game.mTeamRank, 0);
}

}  // namespace
}  // namespace qk::main
