// The league screen and the season result on their shipped templates over the game's own tables: the
// rows read the league service (same-rank list up to 20 with the pinned player row, the overall top 10
// with preview faces drawn once), the player's panel, the return to the asking form, the badge, the
// play and rules buttons, and the season result's flow with its once-only skin grant.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/battle/GameService.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/menus/CongratulationsForm.h"
#include "game/menus/RankForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/RankService.h"
#include "game/progression/RedDotDao.h"
#include "game/ui/LanguageChange.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"

namespace qk::main {
namespace {

constexpr std::int64_t kHour = 3'600'000;

// The stamp of a UTC+8 wall-clock time.
std::int64_t At(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // The date counts as midnight UTC, and a UTC+8 clock runs eight hours ahead, so those come
    // off: 12 o'clock becomes 04:00 UTC. An hour below 8 falls on the day before, which the
    // subtraction gets right by itself.
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour;
}

// The kill count is derived from the score, so score and kill texts differ and a mixed-up label
// shows: 2407 gives 240. PartList is left empty, meaning no preview face has been drawn yet.
RankItemData Opponent(const std::string& name, int score, int rank) {
    RankItemData entry;
    entry.Name = name;
    entry.RankScore = score;
    entry.HighestKill = score / 10;
    entry.RankSkinId = 3;
    entry.CurrRank = entry.CurrHighestRank = rank;
    entry.Level = 7;
    return entry;
}

// Members are built in order, so the manual clock is set before the world starts and outlives it.
// The world is an optional because the constructor body builds it with its asset overlay.
class RankFormTest : public ::testing::Test {
protected:
    RankFormTest() {
        // A template of the mode selection and of the loading screen, so that the returns and the play
        // button have a form to open.
        m_World.emplace(testing::AssetOverlay::Files{
            {testing::FormFile("Home", "GameSelectForm"), testing::FormTemplate(0)},
            {testing::FormFile("Battle", "LoadingForm"), testing::FormTemplate(0)}});
    }

    static RankService& League() { return RankService::Instance(); }
    // A reference to the service's live record. Writing through it is seen by the forms opened
    // next; SaveData carries it to the store.
    static RankData& State() { return League().GetRankData(); }
    RankForm* Screen() const { return dynamic_cast<RankForm*>(m_World->Form(UIFormId::RankForm)); }
    CongratulationsForm* Result() const {
        return dynamic_cast<CongratulationsForm*>(m_World->Form(UIFormId::CongratulationsForm));
    }
    // Loads a fresh copy from the store, past the service's live record, so the tests can tell
    // what was saved from what is only in memory.
    static RankData Stored() {
        RankData record;
        SavedRecordStore::LoadRegistered(Constant::DataKey::RankData, record);
        return record;
    }
    static void Press(const UGuiForm& form, const char* path) {
        engine::Transform* node = form.transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    static const std::string& TextAt(const UGuiForm& form, const char* path) {
        return form.transform().Find(path)->gameObject().GetComponent<engine::Text>()->GetText();
    }
    // Asks for the whole hierarchy, so a node counts as hidden when any parent is switched off,
    // for example a label inside a hidden reward panel.
    static bool Shown(const UGuiForm& form, const char* path) {
        return form.transform().Find(path)->gameObject().ActiveInHierarchy();
    }
    static bool Shown(const engine::Component* part) { return part && part->gameObject().ActiveInHierarchy(); }
    static bool Shown(const engine::GameObject* part) { return part && part->ActiveInHierarchy(); }
    // Twenty opponents of rank 1 scoring 1000, 990, ... 810, and the player with `score`.
    static void SameRankOf(int score) {
        RankData& league = State();
        league.SameRankData.clear();
        for (int i = 0; i < 20; ++i) league.SameRankData.push_back(Opponent("Rival" + std::to_string(i), 1000 - 10 * i, 1));
        league.PlayerData.CurrRank = 1;
        league.PlayerData.RankScore = score;
        League().SaveData();
    }
    // An empty user data value opens the screen as from a home screen; a form id makes it the one
    // to return to.
    void OpenScreen(std::any userData = {}) {
        m_World->Open(UIFormId::RankForm, std::move(userData));
        ASSERT_NE(Screen(), nullptr);
    }
    void CloseScreen() {
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::RankForm);
        m_World->Frames(2);
    }

    support::ManualClock m_Clock{At(2026, 12, 10, 12)};  // five days left in the season
    std::optional<testing::FormTestWorld> m_World;
};

TEST_F(RankFormTest, SameRankListShowsUpToTwentyRowsAndPinsThePlayer) {
    struct Case {
        int score;
        int place;       // the player's place among 21 entries
        int rows;        // list rows shown
        const char* pinned;  // place text of the pinned row
    };
    // The places follow from the scores: 965 stands behind 1000, 990, 980 and 970, so fifth; 815
    // behind the 19 scores down to 820, so twentieth; 0 is last at 21. From place 20 on, the list
    // shows 19 rows and the pinned row stands in for the twentieth, with its text held at 20.
    const Case cases[] = {{965, 5, 20, "5"}, {815, 20, 19, "20"}, {0, 21, 19, "20"}, {2000, 1, 20, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SameRankOf(c.score);
        OpenScreen();
        const RankOtherItem& lists = *Screen()->Lists();
        EXPECT_EQ(lists.Index(), 1);
        EXPECT_EQ(lists.PlayerRank(), c.place);
        ASSERT_EQ(lists.SameData().size(), 21u);
        int rows = 0;
        // Cells are counted by visibility, since reused cells may stay in the list switched off.
        for (const auto& cell : lists.SameCells()) rows += Shown(cell->gameObject()) ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        for (int k = 0; k < c.rows; ++k) {
            const RankRowParts& row = lists.SameCells()[static_cast<std::size_t>(k)]->Parts();
            const RankItemData& entry = lists.SameData()[static_cast<std::size_t>(k)];
            // k starts at 0 and places at 1. With the player in place 20 or 21 only 19 rows are
            // looked at, so none of them may be the player's.
            const bool player = k + 1 == c.place;
            EXPECT_EQ(entry.IsPlayer, player) << k;
            EXPECT_EQ(row.Name()->GetText(), player ? PlayerService::Instance().GetName() : entry.Name) << k;
            EXPECT_EQ(row.Score()->GetText(), std::to_string(entry.RankScore)) << k;
            EXPECT_EQ(Shown(row.Highlight()), player) << k;
            EXPECT_EQ(Shown(row.Place()), k >= 3) << "places 1 to 3 show a medal " << k;
            if (k >= 3) {
                EXPECT_EQ(row.Place()->GetText(), std::to_string(k + 1));
            }
        }
        ASSERT_NE(lists.PlayerItem(), nullptr);
        const RankRowParts& pinned = lists.PlayerItem()->Parts();
        EXPECT_EQ(pinned.Name()->GetText(), PlayerService::Instance().GetName());
        EXPECT_EQ(Shown(pinned.Highlight()), true);
        // The pinned row is compared by text only past place 3, as the top three places show a
        // medal in place of the number.
        if (c.place > 3) {
            EXPECT_EQ(pinned.Place()->GetText(), c.pinned);
        }
        EXPECT_TRUE(Shown(*Screen(), "Contain/RankNode/SameRank"));
        EXPECT_FALSE(Shown(*Screen(), "Contain/RankNode/TotalRank"));
        CloseScreen();
    }
}

TEST_F(RankFormTest, OverallListShowsTheTopTenWithFacesDrawnOnce) {
    RankData& league = State();
    league.TotalPlayerData.clear();
    // Added from lowest to highest, 2000 up to 2407, so the screen has to turn the order round:
    // the first cell must be Top11 and the tenth Top2, leaving Top0 and Top1 unshown.
    for (int i = 0; i < 12; ++i) league.TotalPlayerData.push_back(Opponent("Top" + std::to_string(i), 2000 + 37 * i, 5));
    league.TotalPlayerData[4].PartList = {12, 130};  // saved with a face: kept
    League().SaveData();

    OpenScreen();
    Press(*Screen(), "Contain/RankNode/Button_Total");
    const RankOtherItem& lists = *Screen()->Lists();
    ASSERT_EQ(lists.Index(), 2);
    EXPECT_FALSE(Shown(*Screen(), "Contain/RankNode/SameRank"));
    ASSERT_EQ(lists.TotalCells().size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        const RankItemData& entry = lists.TotalData()[k];
        const RankTotalItem& cell = *lists.TotalCells()[k];
        EXPECT_EQ(entry.Name, "Top" + std::to_string(11 - k)) << "highest score first";
        EXPECT_EQ(cell.Kill()->GetText(), std::to_string(entry.HighestKill));
        EXPECT_EQ(cell.Parts().Score()->GetText(), std::to_string(entry.RankScore));
        ASSERT_NE(cell.Preview(), nullptr);
        EXPECT_EQ(cell.Preview()->SkinId(), entry.RankSkinId);
    }

    // The shown opponents got a face once, saved; the unshown ones none yet; the saved face stayed.
    std::vector<std::vector<int>> faces;
    // The stored list keeps the order of adding, so faces[i] belongs to Top i, whatever order the
    // screen shows.
    for (const RankItemData& entry : Stored().TotalPlayerData) faces.push_back(entry.PartList);
    // Starts at 2 because Top0 and Top1 were not shown. A face is a pair, eyes first and mouth
    // second; Top4's own pair of 12 and 130 has to pass the range check too.
    for (int i = 2; i < 12; ++i) {
        ASSERT_EQ(faces[static_cast<std::size_t>(i)].size(), 2u) << i;
        EXPECT_GE(faces[static_cast<std::size_t>(i)][0], RankService::PreviewEyesFirst);
        EXPECT_LE(faces[static_cast<std::size_t>(i)][0], RankService::PreviewEyesLast);
        EXPECT_GE(faces[static_cast<std::size_t>(i)][1], RankService::PreviewMouthFirst);
        EXPECT_LE(faces[static_cast<std::size_t>(i)][1], RankService::PreviewMouthLast);
    }
    EXPECT_TRUE(faces[0].empty());
    EXPECT_EQ(faces[4], (std::vector<int>{12, 130}));

    CloseScreen();
    OpenScreen();
    Press(*Screen(), "Contain/RankNode/Button_Total");
    // Compares all twelve, so the two without a face must still have none, and no drawn face may
    // be drawn anew.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(Stored().TotalPlayerData[i].PartList, faces[i]) << "kept on reopening";
    EXPECT_EQ(Screen()->Lists()->TotalCells().size(), 10u) << "cells are reused";
    Press(*Screen(), "Contain/RankNode/Button_Same");
    EXPECT_EQ(Screen()->Lists()->Index(), 1);
}

TEST_F(RankFormTest, PlayerPanelShowsDaysLeftAndTheNextRanksScore) {
    struct Case {
        int rank, score;
        const char* label;
        float slider;
        bool reward;
        const char* rewardText;
    };
    // The game's rank rows: next scores 200, 500, 1000, 2000; rewards 300, 500, 800, 1500 coins.
    const Case cases[] = {
        {1, 150, "Score 150/200", 0.75f, true, "X300"},
        {4, 1500, "Score 1500/2000", 0.75f, true, "X1500"},
        {5, 2500, "Score 2500", 1.0f, false, nullptr},  // no higher rank
    };
    // Progress is score over next score: 150 / 200 and 1500 / 2000 both give 0.75. Rank 5 has no
    // next rank, so its label drops the second number, the slider is full and the reward is
    // hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        State().PlayerData.CurrRank = c.rank;
        State().PlayerData.RankScore = c.score;
        OpenScreen();
        const UGuiForm& screen = *Screen();
        EXPECT_EQ(TextAt(screen, "Contain/PlayerNode/Image_Time/Text_Time"), "5 days left");
        EXPECT_EQ(TextAt(screen, "Contain/PlayerNode/Text_Score"), c.label);
        EXPECT_FLOAT_EQ(screen.transform().Find("Contain/PlayerNode/Image_SliderBg")->gameObject().GetComponent<engine::Slider>()->Value(),
                        c.slider);
        EXPECT_EQ(Shown(screen, "Contain/PlayerNode/NextReward"), c.reward);
        // A null text marks the case without a reward, where the panel is hidden and there is
        // nothing to compare.
        if (c.rewardText) {
            EXPECT_EQ(TextAt(screen, "Contain/PlayerNode/NextReward/Text_Number"), c.rewardText);
        }
        EXPECT_EQ(Screen()->PlayerPanel()->Data().RankScore, c.score);
        CloseScreen();
    }
    // A next rank whose score is not positive fills the slider instead of dividing by it.
    EXPECT_FLOAT_EQ(RankPlayerItem::Progress(10, 0), 1.0f);
    EXPECT_FLOAT_EQ(RankPlayerItem::Progress(300, 200), 1.0f);
    EXPECT_FLOAT_EQ(RankPlayerItem::Progress(0, 200), 0.0f);
}

TEST_F(RankFormTest, ClosingReturnsToTheAskingFormAndClearsTheBadge) {
    RedDotDao::Instance().RefreshReddotNum(RedDotDao::RankBadge, 1);
    OpenScreen(UIFormId::GameSelectForm);
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(RedDotDao::RankBadge), 0);
    EXPECT_EQ(Screen()->ReturnFormId(), UIFormId::GameSelectForm);
    Press(*Screen(), "Contain/Btn_Close");
    Press(*Screen(), "Contain/Btn_Close");  // a double tap closes once
    m_World->Frames(60);
    m_World->Settle();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_NE(m_World->Form(UIFormId::GameSelectForm), nullptr) << "mode selection again";
    // Removed so that the second half, opened without an asking form, can show that nothing brings
    // it back.
    UIExtension::CloseUIForm(m_World->UI(), UIFormId::GameSelectForm);
    m_World->Frames(2);

    OpenScreen();
    EXPECT_EQ(Screen()->ReturnFormId(), UIFormId::None);
    Press(*Screen(), "Contain/Btn_Close");
    m_World->Frames(60);
    m_World->Settle();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(m_World->Form(UIFormId::GameSelectForm), nullptr) << "from a home screen nothing reopens";
}

TEST_F(RankFormTest, PlayStartsSurvivalLoadingAndInfoOpensTheRules) {
    OpenScreen();
    Press(*Screen(), "Contain/PlayerNode/Button_Info");
    m_World->Settle();
    ASSERT_NE(m_World->Form(UIFormId::InformationForm), nullptr);
    // The league screen stays open under the rules page, so only that page is closed before Play
    // is pressed.
    UIExtension::CloseUIForm(m_World->UI(), UIFormId::InformationForm);
    m_World->Frames(2);

    Press(*Screen(), "Contain/PlayerNode/Button_Play");
    m_World->Settle();
    EXPECT_EQ(GameService::Instance().CurrentMode(), GameMode::Survival);
    EXPECT_NE(m_World->Form(UIFormId::LoadingForm), nullptr);
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(RankFormTest, SeasonResultOffersTheSkinFromRankThreeAndStartsTheNextSeason) {
    struct Case {
        const char* name;
        int rank;
        bool skinOwned;
        bool offered;
    };
    // The skin needs both conditions, a rank of 3 and not owning it yet; the first two cases each
    // miss one.
    const Case cases[] = {
        {"rank 2", 2, false, false},
        {"rank 3, skin owned", 3, true, false},
        {"rank 3", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().PlayerData.CurrRank = c.rank;
        const int season = State().ClearRankDataNum;
        // The reward skin depends on the player's current rank, so the rank is set to the reward
        // row for the lookup and put back to the case's own below. Without that the rank 2 case
        // would run at the reward rank. It is asked anew in each case because the season has moved
        // on.
        const int skin = [] {
            State().PlayerData.CurrRank = RankService::RewardSkinRankRow;
            return RankService::Instance().GetRankRewardSkinId();
        }();
        State().PlayerData.CurrRank = c.rank;
        if (c.skinOwned) SkinService::Instance().AddSkin(skin, 4, false);
        const int worn = SkinService::Instance().SnakeSkinData().mSkinId;

        m_World->Open(UIFormId::CongratulationsForm);
        ASSERT_NE(Result(), nullptr);
        const UGuiForm& result = *Result();
        EXPECT_TRUE(Shown(result, "Contain/Reward1"));
        EXPECT_FALSE(Shown(result, "Contain/Reward2"));
        EXPECT_FALSE(Shown(result, "Contain/Button_Receive"));
        EXPECT_EQ(Result()->Data().CurrRank, c.rank);
        EXPECT_EQ(Result()->SkinId() > 0, c.offered);

        // Without an offer this press ends the result; with one it only turns to the skin page,
        // and Receive ends it.
        Press(result, "Contain/Button_Ok");
        if (c.offered) {
            EXPECT_EQ(Result()->Shown(), CongratulationsForm::Page::Skin);
            EXPECT_TRUE(Shown(result, "Contain/Reward2"));
            EXPECT_FALSE(Shown(result, "Contain/Reward1"));
            EXPECT_TRUE(Shown(result, "Contain/Button_Receive"));
            EXPECT_FALSE(Shown(result, "Contain/Button_Ok"));
            EXPECT_EQ(result.transform().Find("Contain/Text_Tip")->gameObject().GetComponent<LanguageChange>()->mLanguageId,
                      CongratulationsForm::SkinTip);
            EXPECT_EQ(Result()->Preview()->SkinId(), skin);
            EXPECT_EQ(State().ClearRankDataNum, season) << "the season ends only with the closing";
            Press(result, "Contain/Button_Receive");
            Press(result, "Contain/Button_Receive");  // a double tap grants once
            EXPECT_TRUE(SkinService::Instance().HasSkinById(skin));
            EXPECT_EQ(SkinService::Instance().SnakeSkinData().mSkinId, worn) << "granted, not worn";
        }
        m_World->Frames(60);
        m_World->Settle();
        EXPECT_EQ(Result(), nullptr);
        // Each run through the result must add exactly one season, in the offered case too, where
        // Receive was pressed twice. The new season also puts the player back to rank 1.
        EXPECT_EQ(State().ClearRankDataNum, season + 1) << "one new season";
        EXPECT_EQ(Stored().ClearRankDataNum, season + 1);
        EXPECT_EQ(State().PlayerData.CurrRank, 1);
    }
}

TEST_F(RankFormTest, SeasonResultClosedWithoutOkOrReceiveKeepsTheSeason) {
    // Rank 3 with the skin not yet owned, so OK leads to the skin page and does not finish the
    // result.
    State().PlayerData.CurrRank = 3;
    League().SaveData();
    const int season = State().ClearRankDataNum;
    // An empty string means no press: *press is then the terminating zero and reads as false. The
    // season is unchanged after the first round, so the second starts from the same state.
    for (const char* press : {"", "Contain/Button_Ok"}) {
        SCOPED_TRACE(*press ? "OK showed the skin page, then closed from outside" : "closed from outside");
        m_World->Open(UIFormId::CongratulationsForm);
        ASSERT_NE(Result(), nullptr);
        if (*press) Press(*Result(), press);
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::CongratulationsForm);
        m_World->Settle();
        EXPECT_EQ(State().ClearRankDataNum, season) << "the result shows again at the next check";
    }
}

TEST_F(RankFormTest, SeasonResultClosedByTheGamesShutdownKeepsTheSeason) {
    State().PlayerData.CurrRank = 3;
    League().SaveData();
    const int season = State().ClearRankDataNum;
    m_World->Open(UIFormId::CongratulationsForm);
    ASSERT_NE(Result(), nullptr);
    // The UI goes down with the form still open, so its closing must not count as the player's
    // confirmation.
    m_World->UI()->Shutdown();
    EXPECT_EQ(State().ClearRankDataNum, season) << "the result shows again on the next start";
    // A new season would have set the rank to 1, so the saved 3 shows that none was started.
    EXPECT_EQ(Stored().PlayerData.CurrRank, 3);
}

}  // namespace
}  // namespace qk::main
