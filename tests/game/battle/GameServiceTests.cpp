// The battle service's shared rules: the coin tables, and the AI type a new AI snake gets by mode,
// player score band, survival stage and team.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/data/tables/QKAItypeInfo.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/data/tables/QKTestAIInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/game/data/TableRows.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using testing::AddRows;

// Each row sets the mode and then asks for gold, because the service takes the mode from its own
// state and not from an argument. The ranks sit on both sides of a band's edge: 9 still pays 50
// and 10 pays 40, 79 pays 10 and 80 nothing. Rank 0 does not count as first place: outside team
// mode it pays 50, like rank 2. Team mode has its own table, in which ranks 0 and -3 pay 10, more
// than the 8 of rank 4.
TEST(GameServiceGoldTest, KillRankingAndTeamGold) {
    struct Case {
        GameMode mode;
        int rank;
        int rankingGold;
    };
    const Case cases[] = {
        {GameMode::Endless, 1, 60},   {GameMode::Endless, 2, 50},   {GameMode::Endless, 9, 50},
        {GameMode::Endless, 10, 40},  {GameMode::Endless, 19, 40},  {GameMode::Endless, 20, 30},
        {GameMode::Survival, 39, 30}, {GameMode::Survival, 40, 20}, {GameMode::TimeLimit, 60, 10},
        {GameMode::Endless, 79, 10},  {GameMode::Endless, 80, 0},   {GameMode::Endless, 0, 50},
        {GameMode::TeamMode, 1, 30},  {GameMode::TeamMode, 2, 25},  {GameMode::TeamMode, 3, 20},
        {GameMode::TeamMode, 4, 8},   {GameMode::TeamMode, 0, 10},  {GameMode::TeamMode, -3, 10},
    };
    GameService& game = GameService::Instance();
    for (const Case& c : cases) {
        game.SetCurrentMode(c.mode);
        EXPECT_EQ(game.GetRankingGold(c.rank), c.rankingGold) << "mode " << static_cast<int>(c.mode) << " rank " << c.rank;
        // The argument stays 4 in each case, so the mode alone moves the result: 20 in Survival,
        // 12 in the others.
        EXPECT_EQ(game.GetKillGold(4), c.mode == GameMode::Survival ? 20 : 12);
    }
    // Only the first entry names std::pair; the list's element type is deduced from it and the
    // bare braces convert to it.
    for (const auto& [rank, gold] : {std::pair{1, 20}, {2, 15}, {3, 10}, {0, 10}})
        EXPECT_EQ(GameService::GetTeamRankGold(rank), gold) << rank;
    // The service is one shared instance, and ByScoreBandOfTheMode expects to start before any
    // mode was set, so a mode must not leak out of this test.
    GameEntryBase::ResetProcessState();
}

TEST(GameServiceResultsTest, AnUnsetRankShowsAs100AndOnlySurvivalsWinnerGetsTheWinningResults) {
    struct Case {
        GameMode mode;
        int rank;
        int shownRank;
        const char* form;
    };
    // Both the mode and the rank choose the form: rank 1 opens '171' in Survival but '112' in
    // Endless. Ranks 0 and -4 cover zero and negative input, and both turn into 100.
    const Case cases[] = {
        {GameMode::Survival, 1, 1, "'171'"},  {GameMode::Survival, 2, 2, "'112'"}, {GameMode::Survival, 0, 100, "'112'"},
        {GameMode::Endless, 1, 1, "'112'"},   {GameMode::TeamMode, -4, 100, "'112'"},
    };
    GameService& game = GameService::Instance();
    for (const Case& c : cases) {
        // A fresh recorder for each case keeps the '112' warning of an earlier row from satisfying
        // a later one.
        test::LogRecorder log;
        game.SetCurrentMode(c.mode);
        auto entry = std::make_shared<FakeAIData>();
        entry->Rank = c.rank;
        game.ShowResultForm(entry);
        // The shown rank is written back into the entry itself, so a caller that keeps the entry
        // sees 100 afterwards instead of 0 or -4.
        EXPECT_EQ(entry->Rank, c.shownRank);
        // The form cannot load in this test, so the id in the warning is what tells which form was
        // chosen.
        EXPECT_TRUE(log.Has(engine::LogType::Warning, std::string("Can not load UI form ") + c.form)) << c.form;
    }
    test::LogRecorder log;
    game.ShowResultForm(nullptr);
    EXPECT_TRUE(log.HasError({"no roster entry"}));
    GameEntryBase::ResetProcessState();
}

TEST(GameServiceBorderTest, AllFourWallsShownAndNoneGone) {
    engine::Scene scene;
    GameService& game = GameService::Instance();
    std::vector<BorderEntity*> walls;
    for (int slot = 0; slot < 4; ++slot) {
        // Checked before each wall is added, so zero to three filled slots must all read as no
        // border.
        EXPECT_FALSE(game.HasBorder()) << slot << " walls";
        walls.push_back(&scene.CreateGameObject("wall").AddComponent<BorderEntity>());
        game.Border[static_cast<std::size_t>(slot)] = *walls.back();
    }
    EXPECT_TRUE(game.HasBorder());
    engine::Destroy(walls[2]->gameObject());
    // Destruction takes effect at the end of the frame, so the frame has to end before the slot is
    // asked again.
    scene.RunEndOfFrame();
    EXPECT_FALSE(game.HasBorder()) << "a wall destroyed without clearing its slot reads as gone";
    GameEntryBase::ResetProcessState();
}

// Three AI types; every weight list below has one positive weight, so each draw has one answer.
class GameServiceAITypeTest : public ::testing::Test {
protected:
    // Listed in table order, so a drawn index 0, 1 or 2 means Wanderer, Hunter or Boss, and an
    // index past 2 falls back to Boss.
    static constexpr int Wanderer = 11, Hunter = 12, Boss = 13;

    void SetUp() override {
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Setting = &m_Settings;
        engine::Random::InitState(7);
        // Only the hunter row has a 5 where the others have 0. That is the Weight0 column, so a
        // draw by Weight0 must give 12.
        AddRows<QKAItypeInfo>(m_Tables, "QK.Main.QKAItypeInfo",
                              {"\t11\twanderer\tAI_A\t20\t1.5\t0.5\t15\t0\t0\t0\t0\t0",
                               "\t12\thunter\tAI_B\t20\t1.5\t0.5\t15\t0\t5\t0\t0\t0",
                               "\t13\tboss\tAI_C\t20\t1.5\t0.5\t15\t0\t0\t0\t0\t0"});
        // Endless bands from 0, 100 and 200; the last list is longer than the AI type table.
        AddRows<QKTestAIInfo>(m_Tables, "QK.Main.QKTestAIInfo",
                              {"\t101\tfrom 0\t1\t0\t0,0,7", "\t102\tfrom 100\t1\t100\t0,9,0",
                               "\t103\tfrom 200\t1\t200\t0,0,0,4", "\t301\ttimed\t3\t0\t0,0,0"});
    }
    // The entry points hold plain pointers to members of this fixture, so they are cleared before
    // those members are destroyed.
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // Adds one league row whose five lists at the end are the AI weights by survival stage; the
    // level serves as both the row's id and its rank number.
    void AddRankRow(int level) {
        const std::string line = "\t" + std::to_string(level) +
                                 "\trow\t" + std::to_string(level) +
                                 "\tName\t0\t200\t\t\ttrue\t0\t0\t100\t5\t20\t1,0,0\t0,1,0\t0,0,1\t0,0,1\t0,0,1";
        AddRows<QKRankInfo>(m_Tables, "QK.Main.QKRankInfo", {line});
    }

    test::LogRecorder m_Log;  // the league's rank rows are few or none here, and it says so
    appfw::EventComponent m_Events;
    // Built with a reference to m_Events, so it must stay declared after it.
    appfw::DataTableComponent m_Tables{m_Events};
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
};

TEST_F(GameServiceAITypeTest, ByScoreBandOfTheMode) {
    GameService& game = GameService::Instance();
    EXPECT_EQ(game.RandomAIIdForScore(50), Hunter) << "before any mode was set there are no mode rows: Weight0";
    game.SetCurrentMode(GameMode::Endless);
    // The fourth row, 301, belongs to another mode and is left out.
    ASSERT_EQ(game.TestAIInfos().size(), 3u);
    struct Case {
        std::optional<int> score;
        int id;
        const char* why;
    };
    // A band applies only when the score is strictly above its threshold. Score 100 is above 0 but
    // not above 100, so it draws from 0,0,7 and gets index 2, Boss; 101 draws from 0,9,0 and gets
    // Hunter. 5000 draws index 3 from 0,0,0,4, which is clamped to the last of three rows.
    const Case cases[] = {
        {std::nullopt, Hunter, "no player snake: Weight0"},
        {-5, Wanderer, "below the first band: the first row"},
        {0, Wanderer, "at the first band's threshold: the first row"},
        {1, Boss, "inside the first band"},
        {100, Boss, "a score equal to a threshold uses the band below"},
        {101, Hunter, "above the second threshold"},
        {200, Hunter, "equal to the last threshold: the band below"},
        {5000, Boss, "above every threshold: the last band, its index past the table picks the last row"},
    };
    for (const Case& c : cases) EXPECT_EQ(game.RandomAIIdForScore(c.score), c.id) << c.why;

    // Score 50 does find row 301 here, but its weights add up to zero, which is a different path
    // from having no rows at all.
    game.SetCurrentMode(GameMode::TimeLimit);
    EXPECT_EQ(game.RandomAIIdForScore(50), Wanderer) << "a band of zero weights: the first row";
    game.SetCurrentMode(GameMode::SpeedMode);
    EXPECT_EQ(game.RandomAIIdForScore(50), Hunter) << "no rows for this mode: Weight0";
}

TEST_F(GameServiceAITypeTest, TeamAndSurvivalDraws) {
    GameService& game = GameService::Instance();
    EXPECT_EQ(game.GetTeamRandomAIId(), Wanderer) << "all team weights zero: the first row";

    // With no league row the fallback list has its only weight at index 6, beyond the three AI
    // types, so the last one is taken.
    game.SurvivalStage = 3;
    EXPECT_EQ(game.GetSurvivalRandomAIID(), Boss) << "no league row: six zeros and 100, past the table";
}

TEST_F(GameServiceAITypeTest, SurvivalUsesTheLeagueRowOfTheStage) {
    AddRankRow(1);  // a first run without a stored league stands at rank level 1
    GameService& game = GameService::Instance();
    // Stage 1 reads the first list, 1,0,0, and stage 2 the second, 0,1,0. Stage 0 answers like
    // stage 1, and stage 9, past the five lists, like the last one.
    const std::pair<int, int> stages[] = {{0, Wanderer}, {1, Wanderer}, {2, Hunter}, {3, Boss}, {9, Boss}};
    for (const auto& [stage, id] : stages) {
        game.SurvivalStage = stage;
        EXPECT_EQ(game.GetSurvivalRandomAIID(), id) << "stage " << stage;
    }
}

TEST_F(GameServiceAITypeTest, WithoutAITypeRowsTheAnswerIsZero) {
    appfw::EventComponent events;
    appfw::DataTableComponent empty{events};
    // SetUp has already filled m_Tables, so a second, empty component takes its place for this
    // test.
    GameEntryBase::DataTable = &empty;
    test::LogRecorder log;
    EXPECT_EQ(GameService::Instance().GetTeamRandomAIId(), 0);
    EXPECT_TRUE(log.HasError({"AI type table has no rows"}));
}

}  // namespace
}  // namespace qk::main
