// The HUD's companion displays on their shipped templates: each template holds every part its form
// looks up; the live ranking's rows (the best ten, the living player forced in, a dead one left out);
// the team bars in the roster's order with the team place from it, and the target ending the match
// exactly once.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ColorUtils.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle_ui/MiniMapCircle.h"
#include "game/battle_ui/MiniRankingForm.h"
#include "game/battle_ui/TeamRankingForm.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/startup/GameEntry.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Checks the HUD's companion forms at three depths. Templates are instantiated bare and searched
// for the parts listed with a path and a Kind; PickRows is called directly on made-up rosters; and
// the team bars and the ranking table are opened in a HudTestWorld, where a test edits the entries
// of the shared FakeAIManager, lets frames run or refreshes the table, and reads the result from
// the form and GameService. Because the roster and GameService outlive a single form, the fixtures
// set the mode and the entries they rely on and clear the roster afterwards.
enum class Kind { Object, Image, Text, Language, Slider, Circle };

// Object asks for nothing more than that the path was found. Language needs two components on the
// same object, the LanguageChange and a Text beside it, so a plain Text does not pass for it.
bool Has(const engine::GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Object: return true;
        case Kind::Image: return object.GetComponent<engine::Image>() != nullptr;
        case Kind::Text: return object.GetComponent<engine::Text>() != nullptr;
        case Kind::Language: return object.GetComponent<LanguageChange>() && object.GetComponent<engine::Text>();
        case Kind::Slider: return object.GetComponent<engine::Slider>() != nullptr;
        case Kind::Circle: return object.GetComponent<MiniMapCircle>() != nullptr;
    }
    // Reached only by a value outside the enumerators; a new Kind without a case would land here
    // and fail its parts.
    return false;
}

// The path is relative to the template's root and is handed to Transform::Find as it stands, so
// renaming or moving an object in a template must be matched here.
struct Part {
    const char* path;
    Kind kind;
};

TEST(BattleCompanionTemplateTest, EachTemplateHoldsEveryPartItsFormLooksUp) {
    testing::HudTestWorld world;
    const std::vector<Part> squareMap = {
        {"Bg", Kind::Image},
        {"Bg/SurvivalModeUINode", Kind::Object},
        {"Bg/SurvivalModeUINode/Image_Border", Kind::Object},
        {"Bg/SurvivalModeUINode/Image_SafeArea", Kind::Image},
        {"Bg/ItemNode", Kind::Object},
        {"Bg/ItemNode/MiniItem", Kind::Image},
    };
    // The round map is checked for all the square map's parts plus its two circles. It is a copy,
    // so the additions do not reach squareMap.
    std::vector<Part> roundMap = squareMap;
    roundMap.push_back({"Mask/RedImage", Kind::Circle});
    roundMap.push_back({"Mask/BlueImage", Kind::Circle});
    const std::vector<Part> ranking = {
        {"Image_Mask", Kind::Object},
        {"RankingList/ListBG/Text_Title", Kind::Language},
        {"RankingList/ListBG/Icon_Duck", Kind::Object},
        {"RankingList/ListBG/List", Kind::Object},
        {"RankingList/ListBG/List/MiniRankingItem/ContentNode", Kind::Object},
        {"RankingList/ListBG/List/MiniRankingItem/ContentNode/Icon_Duck", Kind::Object},
        {"RankingList/ListBG/List/MiniRankingItem/ContentNode/Text_PlayerName", Kind::Text},
        {"RankingList/ListBG/List/MiniRankingItem/ContentNode/Text_Rank", Kind::Text},
        {"RankingList/ListBG/List/MiniRankingItem/ContentNode/Text_Score", Kind::Text},
    };
    const std::vector<Part> team = {
        {"Image_Mask", Kind::Object},
        {"Contain/ListBG/Image_TitleBg/Text_Title", Kind::Language},
        {"Contain/ListBG/Node/GreenNode", Kind::Slider},
        {"Contain/ListBG/Node/YellowNode", Kind::Slider},
        {"Contain/ListBG/Node/RedNode", Kind::Slider},
        {"Contain/ListBG/Node/GreenNode/Text_Slider", Kind::Text},
        {"Contain/ListBG/Node/YellowNode/Text_Slider", Kind::Text},
        {"Contain/ListBG/Node/RedNode/Text_Slider", Kind::Text},
        {"Contain/ListBG/Image_Own/Text_Own", Kind::Language},
    };
    // The table holds pointers to the lists above, which lets the loop recognise the team template
    // by address.
    const std::pair<const char*, const std::vector<Part>*> templates[] = {
        {"MiniMapForm", &squareMap}, {"MiniMapRoundForm", &roundMap}, {"MiniRankingForm", &ranking}, {"TeamRankingForm", &team}};
    for (const auto& [name, parts] : templates) {
        SCOPED_TRACE(name);
        // The log is shared by all four passes, so the count is taken before loading and compared
        // at the end: a template that loads but logs an error on the way still fails under its own
        // name.
        const int errors = static_cast<int>(world.Forms().Log().Errors().size());
        const std::string path = std::string("Assets/GameMain/QKResources/UI/Battle/Prefabs/") + name + ".template";
        const auto* loaded = engine::AssetSystem::Current()->LoadNow<engine::ObjectTemplate>(path);
        ASSERT_NE(loaded, nullptr);
        engine::GameObject& form = engine::InstantiateTemplate(*loaded, *GameEntry::Registry,
                                                               world.Forms().World().Engine().Loop().ActiveScene());
        for (const Part& part : *parts) {
            const engine::Transform* found = form.transform().Find(part.path);
            // A missing part ends the whole test, since the next line dereferences it; a part of
            // the wrong kind is only recorded and the remaining parts are still checked.
            ASSERT_NE(found, nullptr) << part.path;
            EXPECT_TRUE(Has(found->gameObject(), part.kind)) << part.path;
        }
        // The order of the children of 'Node' is the order of the bars, as the roster order test
        // below reads it, so a fourth child would upset the places.
        if (parts == &team) {
            EXPECT_EQ(form.transform().Find("Contain/ListBG/Node")->ChildCount(), 3) << "the bars are the only children of 'Node'";
        }
        EXPECT_EQ(static_cast<int>(world.Forms().Log().Errors().size()), errors);
    }
}

using Roster = std::vector<std::shared_ptr<FakeAIData>>;

// Entries already ranked 1..count; the player at `playerPlace` (1-based).
Roster Ranked(int count, int playerPlace) {
    Roster roster;
    for (int place = 1; place <= count; ++place) {
        // The last argument falls as the place grows, from 999 for place 1 to 960 for place 40, so
        // it agrees with the Rank set by hand on the next line. No RefreshRanks is needed.
        roster.push_back(std::make_shared<FakeAIData>(place, "n" + std::to_string(place), 1000 - place));
        roster.back()->Rank = place;
        // A playerPlace outside 1..count would leave the roster without a player.
        roster.back()->IsPlayer = place == playerPlace;
    }
    return roster;
}

TEST(MiniRankingRowsTest, TheBestTenWithTheLivingPlayerForcedInAndADeadOneLeftOut) {
    struct Case {
        int playerPlace;
        bool dead;
        std::vector<int> rows;  // the places shown, in row order
    };
    // A living player beyond the ten costs the tenth entry its row: at place 37 the rows are 1 to
    // 9 and then 37. A dead player at 5 is skipped and 11 moves up, while one at 37 changes
    // nothing. Places 10 and 11 stand on either side of the limit: 10 is in by right, 11 pushes 10
    // out.
    const Case cases[] = {
        {5, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {5, true, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
        {37, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 37}},
        {37, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {10, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {11, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
    };
    for (const Case& c : cases) {
        Roster rows;
        MiniRankingForm::PickRows(Ranked(40, c.playerPlace), c.dead, rows);
        std::vector<int> places;
        for (const auto& entry : rows) places.push_back(entry->Rank);
        EXPECT_EQ(places, c.rows) << "player " << c.playerPlace << (c.dead ? " dead" : " alive");
    }
}

// Opens the team bars over a roster built for TeamMode. The tests then steer the sums through
// SetSum and let the form pick them up in the following frames, without calling the form
// themselves.
class TeamTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HudTestWorld::Preload("Assets/GameMain/QKResources/UI/Battle/Prefabs/TeamRankingForm.template");
        m_Roster = FakeAIManager::Instance;
        ASSERT_NE(m_Roster, nullptr);
        // The mode is set before InitDict builds the roster, and the roster exists before the bars
        // are looked up.
        GameService::Instance().SetCurrentMode(GameMode::TeamMode);
        m_Roster->InitDict(nullptr);
        m_World.Forms().Settle();
        m_Bars = dynamic_cast<TeamRankingForm*>(m_World.Forms().Form(UIFormId::TeamRankingForm));
        // The bars may already be open once the world has settled; opening them only when the
        // lookup fails avoids a second copy. The cast also gives null for a form of another type.
        if (!m_Bars) {
            m_World.Forms().Open(UIFormId::TeamRankingForm);
            m_Bars = dynamic_cast<TeamRankingForm*>(m_World.Forms().Form(UIFormId::TeamRankingForm));
        }
        ASSERT_NE(m_Bars, nullptr);
        testing::HudTestWorld::Play();
    }
    void TearDown() override { m_Roster->Clear(); }
    // Sets one team's sum by its first entry (the others 0).
    void SetSum(int team, int sum) {
        // Entries are reached through pointers, so writing to them changes the roster itself. With
        // a sum of 500 the team's first entry gets 500 and its other entries 0, whatever they held
        // before. A team without entries is left as it is.
        bool first = true;
        for (const auto& entry : m_Roster->GetTeamList()) {
            if (entry->TeamType != team) continue;
            entry->Score = first ? sum : 0;
            first = false;
        }
    }
    // Counts the log lines that report CountingForm opening. The log keeps earlier openings, so
    // callers compare with a count taken beforehand instead of expecting 0 or 1.
    int ResultsOpened() {
        int opened = 0;
        for (const auto& line : m_World.Forms().Log().Lines())
            opened += line.Message.find("CountingForm opened") != std::string::npos;
        return opened;
    }

    // Declared first, so the world is built before SetUp reads FakeAIManager::Instance and is
    // still there when TearDown clears the roster.
    testing::HudTestWorld m_World;
    FakeAIManager* m_Roster = nullptr;
    TeamRankingForm* m_Bars = nullptr;
};

TEST_F(TeamTargetTest, TheBarsStandInTheRostersOrderAndTheTeamPlaceIsItsBars) {
    const auto barNames = [this] {
        std::vector<std::string> names;
        // If 'Node' is missing the list stays empty and the comparison fails, instead of a null
        // being followed.
        const engine::Transform* node = m_Bars->transform().Find("Contain/ListBG/Node");
        for (int i = 0; node && i < node->ChildCount(); ++i) names.push_back(node->GetChild(i).gameObject().Name());
        return names;
    };
    int playerTeam = 0;
    for (const auto& entry : m_Roster->GetTeamList())
        if (entry->IsPlayer) playerTeam = entry->TeamType;
    // Zero means that no entry is marked as the player; stopping here keeps playerTeam - 1 a valid
    // index below.
    ASSERT_GE(playerTeam, 1);
    GameService::Instance().IsPlayerDead = false;
    struct Step {
        FakeAIManager::TeamScores sums;
        std::vector<std::string> bars;
        std::array<int, 3> places;  // of the green, yellow and red teams
    };
    // Sums are given for teams 1, 2 and 3, which are green, yellow and red. On a tie the higher
    // team number stands first: at 0/0/0 red leads and green is third, and at 500/500/200 yellow
    // comes before green with red last.
    const Step steps[] = {
        {{0, 0, 0}, {"RedNode", "YellowNode", "GreenNode"}, {3, 2, 1}},
        {{500, 500, 200}, {"YellowNode", "GreenNode", "RedNode"}, {2, 1, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.sums[0] << "/" << step.sums[1] << "/" << step.sums[2]);
        for (int team = 1; team <= 3; ++team) SetSum(team, step.sums[static_cast<std::size_t>(team - 1)]);
        m_World.Frames(2);
        EXPECT_EQ(barNames(), step.bars);
        // Only the player's own team has a place in GameService, so one of the three expected
        // places is used, whichever team the roster gave him.
        EXPECT_EQ(GameService::Instance().mTeamRank, step.places[static_cast<std::size_t>(playerTeam - 1)])
            << "the player's team " << playerTeam;
    }
}

TEST_F(TeamTargetTest, PassingTheTargetEndsTheMatchExactlyOnce) {
    ASSERT_GT(m_Bars->mTargetScore, 0);
    const int target = m_Bars->mTargetScore;
    const int before = ResultsOpened();
    // The limit is strict: exactly the target leaves the match running, and one point more, set
    // below, ends it.
    SetSum(2, target);
    m_World.Frames(2);
    EXPECT_FALSE(m_Bars->mGameOver) << "a sum equal to the target does not end the match";
    EXPECT_EQ(ResultsOpened(), before);

    SetSum(2, target + 1);
    m_World.Frames(2);
    // Settling gives the results form time to finish opening before its log line is counted.
    m_World.Forms().Settle();
    EXPECT_TRUE(m_Bars->mGameOver);
    EXPECT_FALSE(GameService::Instance().CanMove);
    EXPECT_EQ(ResultsOpened(), before + 1);

    // The bars move again after RestartGameTime, but the match the target ended is not ended again.
    UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::CountingForm);
    GameEntryBase::Event->Fire(this, GameStateChangeEventArgs::Create(GameState::RestartGameTime));
    testing::HudTestWorld::Play();
    // Team 1 now passes the target as well, while team 2 still stands at target + 1. Neither may
    // open the results again, so the count stays at before + 1 through five frames, yet
    // mScores[0], the sum of team 1, follows the new value.
    SetSum(1, target + 50);
    m_World.Frames(5);
    m_World.Forms().Settle();
    EXPECT_FALSE(m_Bars->mGameOver);
    EXPECT_EQ(ResultsOpened(), before + 1);
    EXPECT_EQ(m_Bars->mScores[0], target + 50) << "the bars keep counting";
}

}  // namespace
}  // namespace qk::main

namespace qk::main {
namespace {

// Opens the ranking table over a hand-made roster of 20, so places and names are known in advance.
// No entry is marked as the player until a test calls PlayerAt.
class MiniRankingFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HudTestWorld::PastTutorial();
        GameService::Instance().SetCurrentMode(GameMode::Endless);
        m_Roster = FakeAIManager::Instance;
        ASSERT_NE(m_Roster, nullptr);
        auto& entries = m_Roster->FakeAIDataList();
        entries.clear();
        // The last argument falls from 100 to 81, so once the ranks are counted the entry at index
        // i holds place i + 1.
        for (int i = 0; i < 20; ++i) entries.push_back(std::make_shared<FakeAIData>(i, "n" + std::to_string(i), 100 - i));
        m_World.Forms().Open(UIFormId::MiniRankingForm);
        m_Table = dynamic_cast<MiniRankingForm*>(m_World.Forms().Form(UIFormId::MiniRankingForm));
        ASSERT_NE(m_Table, nullptr);
        // A dead player is left out of the rows, so the flag is cleared in case an earlier test
        // left it set.
        GameService::Instance().IsPlayerDead = false;
    }
    void TearDown() override { m_Roster->Clear(); }
    // The player takes the entry at `index`, the places are counted and the table refreshed.
    void PlayerAt(int index) {
        auto& entries = m_Roster->FakeAIDataList();
        // Every entry is written, not just the chosen one, so the previous player loses his mark
        // and at most one remains.
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) entries[static_cast<std::size_t>(i)]->IsPlayer = i == index;
        // Ranks come before the table's refresh, because the rows display the places counted here.
        m_Roster->RefreshRanks();
        m_Table->RefreshUIList();
    }
    static std::string RankText(const MiniRankingItemForm& row) { return row.mText_Rank->GetText(); }

    testing::HudTestWorld m_World;
    FakeAIManager* m_Roster = nullptr;
    MiniRankingForm* m_Table = nullptr;
};

TEST_F(MiniRankingFormTest, TheTitleShowsTheRosterSizeFromTheOpeningOn) {
    const engine::Transform* title = m_Table->transform().Find("RankingList/ListBG/Text_Title");
    ASSERT_NE(title, nullptr);
    // No refresh has run yet: the first one comes a second after the opening.
    const std::string shown = title->gameObject().GetComponent<engine::Text>()->GetText();
    // The placeholder must be gone as well as the number present; a title still holding {0} would
    // show that the text was never filled in.
    EXPECT_EQ(shown.find("{0}"), std::string::npos) << shown;
    EXPECT_NE(shown.find("20"), std::string::npos) << shown;
}

TEST_F(MiniRankingFormTest, AReopenedTableShowsTheNewBattlesRosterAtOnce) {
    // Fills the rows with the first battle's names (n0, n1 and so on), so a row kept over the
    // reopening would be caught.
    PlayerAt(2);
    UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MiniRankingForm);
    m_World.Frames(1);
    auto& entries = m_Roster->FakeAIDataList();
    entries.clear();
    for (int i = 0; i < 30; ++i) entries.push_back(std::make_shared<FakeAIData>(i, "next" + std::to_string(i), 300 - i));
    // The 30 new entries are ranked before the form opens, since this test never refreshes the
    // table itself.
    m_Roster->RefreshRanks();
    m_World.Forms().Open(UIFormId::MiniRankingForm);
    // The form is looked up again instead of reusing m_Table, which was taken before the close.
    auto* table = dynamic_cast<MiniRankingForm*>(m_World.Forms().Form(UIFormId::MiniRankingForm));
    ASSERT_NE(table, nullptr);
    // Before the first timed refresh: no row may show the last battle's names.
    ASSERT_EQ(table->Rows().size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(table->Rows()[static_cast<std::size_t>(i)]->Text_PlayerName->GetText(), "next" + std::to_string(i)) << i;
    const std::string title = table->transform().Find("RankingList/ListBG/Text_Title")->gameObject().GetComponent<engine::Text>()->GetText();
    EXPECT_NE(title.find("30"), std::string::npos) << title;
}

// Follows one battle through three positions of the player: place 3, place 16 and place 3 again.
// The row list is held by reference throughout, so the later checks see the same list after each
// refresh.
TEST_F(MiniRankingFormTest, RowsShowTheRostersPlacesAndThePlayersRowSwellsOncePerPlace) {
    PlayerAt(2);
    const auto& rows = m_Table->Rows();
    ASSERT_EQ(rows.size(), 10u) << "the template's row is copied up to ten";
    const engine::Color player = ColorUtils::TryParseHtmlString(MiniRankingItemForm::PlayerColour);
    const engine::Color other = ColorUtils::TryParseHtmlString(MiniRankingItemForm::OtherColour);
    for (int i = 0; i < 10; ++i) {
        const MiniRankingItemForm& row = *rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(RankText(row), std::to_string(i + 1));
        // The colour check starts at the fourth row; the player is in the third, so all the rows
        // compared belong to others.
        if (i >= 3) {
            EXPECT_EQ(row.Text_PlayerName->GetColor(), other) << i;
        }
    }
    // Half a second catches the row while it is enlarged; 1.5 s more must bring it back to exactly
    // 1.
    m_World.Seconds(0.5f);
    EXPECT_GT(rows[2]->mContentNode->LocalScale().y, 1.2f) << "the player's first place 3 swells his row";
    m_World.Seconds(1.5f);
    EXPECT_FLOAT_EQ(rows[2]->mContentNode->LocalScale().y, 1.0f);

    PlayerAt(15);
    // Index 15 is place 16. The last row must hold that very roster entry, not just a matching
    // text, and it still shows 16 instead of its own position 10.
    EXPECT_EQ(rows[9]->Entry(), m_Roster->FakeAIDataList()[15]) << "outside the ten, the player takes the last row";
    EXPECT_EQ(RankText(*rows[9]), "16");
    EXPECT_EQ(rows[9]->Text_PlayerName->GetColor(), player);
    // The player's return to place 3 is checked at the same half second at which the first swell
    // was seen.
    PlayerAt(2);
    m_World.Seconds(0.5f);
    EXPECT_FLOAT_EQ(rows[2]->mContentNode->LocalScale().y, 1.0f) << "place 3 again in the same battle: no swell";
    EXPECT_EQ(m_Roster->FakeAIDataList().size(), 20u) << "the table leaves the roster alone";
    UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MiniRankingForm);
    m_World.Frames(1);
    EXPECT_EQ(m_Roster->FakeAIDataList().size(), 20u) << "closing the table does not empty the roster";
}

}  // namespace
}  // namespace qk::main
