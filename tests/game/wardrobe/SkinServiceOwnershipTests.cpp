// Owning and wearing table skins: grants, pieces that complete a skin, the 12-hour trial and its end
// by the trial timer, and the skins drawn for offers and AI snakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/data/tables/QKReactionGroupInfo.h"
#include "runtime/engine/math/Random.h"
#include "tests/game/wardrobe/SkinServiceTestSupport.h"

namespace qk::main::testing {
namespace {

using Notices = std::vector<std::string>;
// Times here are in milliseconds, the unit Advance takes before dividing by 1000 for the
// scheduler, so 12 * Hour is 43,200,000.
constexpr std::int64_t Second = 1000;
constexpr std::int64_t Hour = 3600 * Second;

// Shipped rows used: 13 pieces only (Cost 3), 14 pieces with a trial (Cost 3), 22 an offer skin
// (CostType 4: trial allowed, Cost 5).
constexpr int PiecesSkin = 13;
constexpr int TrialSkin = 14;

class SkinOwnershipTest : public SkinServiceTest {
protected:
    // The base SetUp must run first: it installs the settings, tables, events and timers and
    // resets the service that Init then fills. The last call discards notices raised on the way,
    // so a test sees just its own.
    void SetUp() override {
        SkinServiceTest::SetUp();
        Skins().Init();
        TakeNotices();
    }
};

// Guards the data behind the other tests. If the shipped rows change, this test fails too and
// points at the table instead of the service.
TEST_F(SkinOwnershipTest, TheShippedRowsAreWhatTheseTestsAssume) {
    const QKSkinInfo* pieces = Skins().GetSkinInfoById(PiecesSkin);
    const QKSkinInfo* trial = Skins().GetSkinInfoById(TrialSkin);
    ASSERT_TRUE(pieces && trial);
    EXPECT_EQ(pieces->Cost(), 3);
    EXPECT_FALSE(SkinService::AllowTryUse(*pieces));
    EXPECT_EQ(trial->Cost(), 3);
    EXPECT_TRUE(SkinService::AllowTryUse(*trial));
    const QKSkinInfo* offer = Skins().GetSkinInfoById(22);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(SkinService::AllowTryUse(*offer));
    // GetCostType answers 2 for a row whose CostType is noted above as 4, so its result can't be
    // compared with the raw column.
    EXPECT_EQ(SkinService::GetCostType(*offer), 2);
}

TEST_F(SkinOwnershipTest, AddSkinOwnsAndWearsOnlyWhenAsked) {
    // Saves removes the stored record before running the call, so finding the key afterwards
    // proves that the call wrote it.
    EXPECT_TRUE(Saves([] { Skins().AddSkin(5, 4, false); }));
    EXPECT_TRUE(Skins().HasSkinById(5));
    EXPECT_EQ(Record().mSkinId, 1);
    EXPECT_EQ(Skins().GetSkinDataById(5)->UseTime, NewShowSnakeSkinData::Owned);
    EXPECT_EQ(TakeNotices(), Notices{});

    Skins().AddSkin(5, 1, true);  // owned already: worn, not listed twice
    EXPECT_EQ(std::count(Record().mSkinList.begin(), Record().mSkinList.end(), 5), 1);
    EXPECT_EQ(Record().mSkinId, 5);
    EXPECT_EQ(Skins().mShowSkinId, 5);
    // The extra parentheses are needed because braces don't stop the preprocessor from splitting
    // macro arguments at the comma.
    EXPECT_EQ(TakeNotices(), (Notices{"ResetHomeSnake", "BuySkin"}));
}

// The first piece starts a trial that already puts the skin on. Buying it then erases the progress
// record and changes nothing on the snake, so BuySkin comes without the ResetHomeSnake seen when a
// different skin is put on.
TEST_F(SkinOwnershipTest, BuyingASkinOnTrialDropsItsRecordAndKeepsItOn) {
    Skins().RefreshSkinUnLockData(TrialSkin, 1, true);
    TakeNotices();
    Skins().AddSkin(TrialSkin, 1, true);
    EXPECT_TRUE(Record().mUnLockSkinList.empty());
    EXPECT_EQ(Record().mSkinId, TrialSkin);
    EXPECT_EQ(TakeNotices(), Notices{"BuySkin"});
}

// The steps build on each other, each starting from the record the last one left. With a cost of
// 3, the counts run 1, 2, then complete, at which point the skin is owned and worn even if
// changeSkin is false.
TEST_F(SkinOwnershipTest, PiecesCompleteASkin) {
    struct Step {
        int skinId;
        bool changeSkin;
        std::int64_t waitBefore;
        const char* notice;
        int piecesAfter;      // -1 once complete
        bool owned;
        int worn;
        // An offset and not a clock time: 0 stands for no trial at all, so it is compared with a
        // plain 0 and not with the start time.
        std::int64_t trialEnd;  // from the start of the test; -1 owned
    };
    const std::int64_t start = m_Clock.Now();
    const Step steps[] = {
        {PiecesSkin, false, 0, "TryUseStart:false", 1, false, 1, 0},
        {PiecesSkin, true, 0, "TryUseStart:false", 2, false, 1, 0},  // no trial for this skin
        {PiecesSkin, false, 0, "TryUseStart:true", -1, true, PiecesSkin, -1},
        {TrialSkin, true, 0, "TryUseStart:true", 1, false, TrialSkin, 12 * Hour},
        {TrialSkin, true, 24 * Hour, "TryUseStart:true", 2, false, TrialSkin, 36 * Hour},  // a fresh trial
        {TrialSkin, false, 0, "TryUseStart:true", -1, true, TrialSkin, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("skin " + std::to_string(step.skinId) + " pieces " + std::to_string(step.piecesAfter));
        // Moves the clock but not the scheduler, so no trial timer fires between steps. In the
        // fifth step the 12-hour trial has run out by 24 h, and the new piece sets a fresh end at
        // 24 + 12 = 36 h.
        m_Clock.Advance(step.waitBefore);
        EXPECT_TRUE(Saves([&] { Skins().RefreshSkinUnLockData(step.skinId, 1, step.changeSkin); }));
        const Notices notices = TakeNotices();
        ASSERT_FALSE(notices.empty());
        // Checks the last notice alone, since a step that changes the worn skin may send others
        // before it.
        EXPECT_EQ(notices.back(), step.notice);
        EXPECT_EQ(Skins().HasSkinById(step.skinId), step.owned);
        EXPECT_EQ(Record().mSkinId, step.worn);
        const NewShowSnakeSkinData* look = Skins().GetSkinDataById(step.skinId);
        const bool hasRecord = std::any_of(Record().mUnLockSkinList.begin(), Record().mUnLockSkinList.end(),
                                           [&](const NewSnakeSkinItemData& item) { return item.mId == step.skinId; });
        // Completing a skin removes its progress record; until then the record must exist, with or
        // without a trial.
        EXPECT_EQ(hasRecord, !step.owned);
        EXPECT_EQ(look->UseTime, step.trialEnd < 0 ? -1 : (step.trialEnd == 0 ? 0 : start + step.trialEnd));
        if (!step.owned) {
            EXPECT_EQ(look->mCurrUnlockNum, step.piecesAfter);
        }
    }
    EXPECT_EQ(Skins().GetSkinNums(), 3);  // 1, 2 free, plus the two completed, minus the default
}

// With no row there is no cost to reach, so five pieces complete nothing, and asking to change the
// skin starts no trial.
TEST_F(SkinOwnershipTest, PiecesOfASkinWithoutARowAreCountedAndNothingMore) {
    Skins().RefreshSkinUnLockData(9999, 5, true);
    EXPECT_EQ(TakeNotices(), Notices{"TryUseStart:false"});
    ASSERT_EQ(Record().mUnLockSkinList.size(), 1u);
    EXPECT_EQ(Record().mUnLockSkinList[0].mCurrUnlockNum, 5);
    EXPECT_EQ(Record().mUnLockSkinList[0].mTryUseTime, 0);
    EXPECT_EQ(Record().mSkinId, 1);
}

TEST_F(SkinOwnershipTest, AnEndedTrialPutsTheDefaultSkinBackOnlyWhenItIsWorn) {
    Skins().RefreshSkinUnLockData(TrialSkin, 1, true);
    Skins().RefreshSkinUnLockData(22, 1, true);  // the later trial is the worn one
    TakeNotices();
    // Both trials began at the same clock time, so both end exactly now; an end equal to the
    // present counts as over. The scheduler isn't ticked, which leaves the ending to the direct
    // CheckSkinState call.
    m_Clock.Advance(12 * Hour);

    Skins().CheckSkinState();
    EXPECT_EQ(Record().mSkinId, 1);
    EXPECT_EQ(TakeNotices(), (Notices{"ResetHomeSnake", "TryUseFinish"}));
    EXPECT_EQ(Record().mUnLockSkinList.size(), 2u);  // the pieces stay
    EXPECT_EQ(m_Timers.RunningCount(), 0);

    Skins().CheckSkinState();  // wearing another skin: nothing happens
    EXPECT_EQ(TakeNotices(), Notices{});
}

TEST_F(SkinOwnershipTest, TheTrialTimerFiresAtTheNearestEnd) {
    const std::int64_t now = m_Clock.Now();
    // Writes the trials straight into the record, so CheckSkinState has to work out the timer from
    // stored end times. The nearer end, 100 s away, gives a wait of 101 s.
    Record().mUnLockSkinList = {{TrialSkin, 1, now + 100 * Second}, {22, 1, now + 5000 * Second}};
    Record().mSkinId = TrialSkin;

    Skins().CheckSkinState();
    ASSERT_EQ(m_Timers.RunningCount(), 1);

    Advance(100 * Second);  // the trial is over but the timer waits one second more
    EXPECT_EQ(Record().mSkinId, TrialSkin);
    Advance(1 * Second);
    EXPECT_EQ(Record().mSkinId, 1);
    EXPECT_EQ(TakeNotices(), (Notices{"ResetHomeSnake", "TryUseFinish"}));
    ASSERT_EQ(m_Timers.RunningCount(), 1);  // re-armed for the other trial: 4899 s left, plus one

    // This reaches 5000 s from the start, the second trial's end, with the timer still waiting.
    // One more second fires it, and with no trial left it isn't armed again.
    Advance(4899 * Second);
    EXPECT_EQ(m_Timers.RunningCount(), 1);
    Advance(1 * Second);
    EXPECT_EQ(m_Timers.RunningCount(), 0);
}

// With 500 ms left no timer is armed, so the end is noticed at the next CheckSkinState call, here
// exactly on the end time.
TEST_F(SkinOwnershipTest, ATrialEndingWithinASecondArmsNoTimer) {
    Record().mUnLockSkinList = {{TrialSkin, 1, m_Clock.Now() + 500}};
    Record().mSkinId = TrialSkin;
    Skins().CheckSkinState();
    EXPECT_EQ(m_Timers.RunningCount(), 0);
    m_Clock.Advance(500);
    Skins().CheckSkinState();
    EXPECT_EQ(Record().mSkinId, 1);
}

TEST_F(SkinOwnershipTest, WearingAndPreviewing) {
    Skins().AddSkin(5, 4, false);
    TakeNotices();
    // The first preview writes the record because it marks the skin as seen. The repeat neither
    // writes nor notifies, which is why a single SelectSkin appears in the notices below.
    EXPECT_TRUE(Saves([] { Skins().SelectSkin(5); }));
    EXPECT_TRUE(Skins().GetSnakeSkinCheck(5));
    EXPECT_FALSE(Saves([] { Skins().SelectSkin(5); }));  // seen already, previewed already
    Skins().UseSkin();
    EXPECT_EQ(Record().mSkinId, 5);
    EXPECT_EQ(TakeNotices(), (Notices{"SelectSkin", "UseSkin", "ResetHomeSnake"}));
    EXPECT_FALSE(Saves([] { Skins().UseSkin(); }));
}

TEST_F(SkinOwnershipTest, OnlyOwnedCustomAndTrialSkinsAreWorn) {
    Skins().AddSkin(5, 4, false);
    Skins().TempSkin = {20, 7};
    Skins().AddCustonizeSkin(false);  // custom skin -1
    // The two records differ in what matters here: one trial has an hour left, the other ended an
    // hour ago. Holding pieces without a running trial doesn't allow wearing.
    Record().mUnLockSkinList.push_back({TrialSkin, 1, m_Clock.Now() + Hour});
    Record().mUnLockSkinList.push_back({PiecesSkin, 2, m_Clock.Now() - Hour});
    const std::pair<int, bool> cases[] = {{5, true}, {-1, true}, {TrialSkin, true}, {PiecesSkin, false}, {28, false}};
    for (const auto& [skin, worn] : cases) {
        SCOPED_TRACE(skin);
        Record().mSkinId = 1;
        // Sets the preview directly, bypassing SelectSkin, so that even a skin with no claim
        // reaches UseSkin. Notices and log are cleared as well, so each check sees one call.
        Skins().mShowSkinId = skin;
        TakeNotices();
        m_Log.Clear();
        Skins().UseSkin();
        EXPECT_EQ(Record().mSkinId, worn ? skin : 1);
        EXPECT_EQ(TakeNotices(), worn ? (Notices{"UseSkin", "ResetHomeSnake"}) : Notices{});
        EXPECT_EQ(m_Log.Has(engine::LogType::Warning, "is neither owned nor on trial"), !worn);
    }
}

TEST_F(SkinOwnershipTest, DrawnSkinsComeFromTheirTablesAndLists) {
    // A fixed seed makes the draws below repeatable from run to run.
    engine::Random::InitState(7);
    std::set<int> skinRows;
    for (const QKSkinInfo* row : Tables().Rows<QKSkinInfo>()) skinRows.insert(row->Id());
    std::set<int> groupRows;
    for (const QKReactionGroupInfo* row : Tables().Rows<QKReactionGroupInfo>()) groupRows.insert(row->Id());
    // Both lists are spelled out here and not read from a table, so a change to the service's
    // offers must be repeated in them.
    const std::set<int> tryUse{21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32};
    const std::set<int> unlock{21, 16, 24, 20, 25, 17};

    std::set<int> drawnSkins, drawnGroups, offered;
    for (int i = 0; i < 400; ++i) {
        drawnSkins.insert(Skins().RandomSkinId());
        drawnGroups.insert(Skins().RandomReaction());
        offered.insert(Skins().GetTryUseSkin());
        EXPECT_TRUE(unlock.contains(Skins().GetUnlockSkinId()));
    }
    // std::includes needs sorted ranges, which std::set gives.
    EXPECT_TRUE(std::includes(skinRows.begin(), skinRows.end(), drawnSkins.begin(), drawnSkins.end()));
    EXPECT_GT(drawnSkins.size(), skinRows.size() / 2);  // spread over the table, not stuck on one row
    EXPECT_EQ(drawnGroups, groupRows);
    EXPECT_EQ(offered, tryUse);

    // Skins 21, 24 and 25 are in both lists and are added twice, which is harmless because AddSkin
    // doesn't list an owned skin again. With all of them owned, both draws answer 0.
    for (const int id : tryUse) Skins().AddSkin(id, 4, false);
    for (const int id : unlock) Skins().AddSkin(id, 4, false);
    EXPECT_EQ(Skins().GetTryUseSkin(), 0);
    EXPECT_EQ(Skins().GetUnlockSkinId(), 0);

    // Without tables the draw falls back to skin 1. This stays last because the pointer is
    // restored by the next SetUp.
    GameEntryBase::DataTable = nullptr;
    EXPECT_EQ(Skins().RandomSkinId(), 1);
}

}  // namespace
}  // namespace qk::main::testing
