// Custom colour skins, faces, face parts and reaction groups, and the look every snake dresses by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/tables/QKStaticFaceInfo.h"
#include "tests/game/wardrobe/SkinServiceTestSupport.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {
namespace {

using Notices = std::vector<std::string>;

// Works on a skin service that is already initialised, with an empty notice list. The tests change
// the record through the service, or directly to set up a state, then check record, notices and
// saves.
class SkinCosmeticsTest : public SkinServiceTest {
protected:
    void SetUp() override {
        // gtest calls only the most derived SetUp, so the base one has to be called by hand, and
        // before the service is used.
        SkinServiceTest::SetUp();
        Skins().Init();
        // Taking the notices empties the list, so anything sent during Init does not appear in a
        // test's expectations.
        TakeNotices();
    }
    // ShowCustomizeSkin starts the scratch list with colour 20, so the loop skips the first entry
    // and callers must pass lists that begin with 20.
    static void Compose(const std::vector<int>& colours) {
        Skins().ShowCustomizeSkin();
        for (std::size_t i = 1; i < colours.size(); ++i) Skins().AddCustomizeSkin(colours[i]);
    }
    // Writes straight into the record, with no purchase and no notice.
    static void AddCustom(int id, const std::vector<int>& colours) {
        Record().mCustomizeSkinList.push_back(CustomizeSkinData{id, colours});
    }
};

TEST_F(SkinCosmeticsTest, ComposedColoursArePricedAndMayBeBoughtOnce) {
    AddCustom(-1, {20, 31, 20});
    // In these cases the price is 50 for every colour after the first, so three colours cost 2 x
    // 50 = 100. Repeats are paid for too. Buying needs at least two distinct colours in a sequence
    // not yet owned.
    struct Case {
        std::vector<int> colours;
        int price;
        bool allowed;
    } cases[] = {
        {{20}, 0, false},
        {{20, 20}, 50, false},       // one distinct colour
        {{20, 31, 20}, 100, false},  // owned already
        {{31, 20, 20}, 100, true},   // order matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.colours));
        // Set directly because Compose could not build the list that begins with 31.
        Skins().TempSkin = c.colours;
        EXPECT_EQ(Skins().GetCalculatePrice(), c.price);
        EXPECT_EQ(Skins().AllowBuyCustomize(), c.allowed);
    }
}

TEST_F(SkinCosmeticsTest, TheScratchColoursNeverEmpty) {
    Compose({20, 31});
    Skins().RemoveCustomizeSkin();
    // One colour is left by now, so this call changes nothing and sends nothing. The two notices
    // expected below come from the one added colour and the first removal.
    Skins().RemoveCustomizeSkin();
    EXPECT_EQ(Skins().TempSkin, (std::vector<int>{20}));
    EXPECT_EQ(Skins().mShowSkinId, 1);
    EXPECT_EQ(TakeNotices(), (Notices{"CustomizeSkin", "CustomizeSkin"}));
}

TEST_F(SkinCosmeticsTest, CustomSkinIdsCountDownFromTheLowest) {
    // The next id is one below the lowest id or zero, whichever is smaller. So {-5, -1} gives -6
    // whatever the order, and {0} gives -1, which keeps new ids negative and unique.
    struct Case {
        std::vector<int> existing;
        int next;
    } cases[] = {{{}, -1}, {{-1}, -2}, {{-1, -5}, -6}, {{0}, -1}, {{-5, -1}, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.existing));
        // The record is shared by the cases, so ids left from the case before would lower the
        // result.
        Record().mCustomizeSkinList.clear();
        for (const int id : c.existing) AddCustom(id, {20, 1});
        EXPECT_EQ(Skins().GetCostomizeId(), c.next);
    }
}

TEST_F(SkinCosmeticsTest, BuyingACustomSkinWearsItAndGivesItsLook) {
    Compose({20, 31, 7});
    EXPECT_TRUE(Saves([] { Skins().AddCustonizeSkin(false); }));
    Compose({20, 8});
    // The first purchase took id -1, so this one gets -2 and is the skin worn at the end.
    Skins().AddCustonizeSkin(true);

    EXPECT_EQ(Record().mSkinId, -2);
    EXPECT_TRUE(Skins().HasSkinById(-1));
    EXPECT_TRUE(Skins().HasSkinById(-2));
    EXPECT_FALSE(Skins().HasSkinById(0));
    EXPECT_EQ(Skins().TempSkin, (std::vector<int>{20}));
    EXPECT_EQ(Skins().mShowSkinId, -2);
    // Colours 31 and 7 send one notice each, then the purchase sends two. Colour 8 sends one and
    // its purchase two again, seven in all.
    EXPECT_EQ(TakeNotices(), (Notices{"CustomizeSkin", "CustomizeSkin", "ResetHomeSnake", "BuySkin", "CustomizeSkin",
                                      "ResetHomeSnake", "BuySkin"}));
    const NewShowSnakeSkinData* look = Skins().GetSkinDataById(-1);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetColorList(), (std::vector<int>{20, 31, 7}));
    EXPECT_EQ(look->UseTime, NewShowSnakeSkinData::Owned);
    EXPECT_FALSE(look->HasHead());
    EXPECT_FALSE(look->HasTail());
    EXPECT_EQ(Skins().GetSkinNums(), 1);  // custom skins are not table skins
}

TEST_F(SkinCosmeticsTest, LooksFollowTheirRowAndTheWornFace) {
    const NewShowSnakeSkinData* plain = Skins().GetSkinDataById(1);
    ASSERT_NE(plain, nullptr);
    std::vector<int> colours = plain->GetColorList();
    EXPECT_EQ(colours, Skins().GetSkinInfoById(1)->IconAsset());
    colours.push_back(99);  // a copy: the next caller gets the row's colours again
    EXPECT_EQ(plain->GetColorList(), Skins().GetSkinInfoById(1)->IconAsset());
    EXPECT_FALSE(plain->HasHead());
    // Skin 1 has no head of its own, so its expression is the worn face. The same look object
    // gives 104 further down, so the face is read at each call and not stored in the look.
    EXPECT_EQ(plain->GetExpressionId(), 101);
    // A face has to be owned before UseFace accepts it.
    Skins().AddFace(104);
    Skins().UseFace(104);
    EXPECT_EQ(plain->GetExpressionId(), 104);

    const NewShowSnakeSkinData* animated = Skins().GetSkinDataById(11);  // own head 620 and a tail
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(animated->HasHead());
    EXPECT_TRUE(animated->HasTail());
    // Face 104 is still worn here, but a skin's own head takes precedence over it.
    EXPECT_EQ(animated->GetExpressionId(), 620);

    m_Log.Clear();
    EXPECT_EQ(Skins().GetSkinDataById(0), nullptr);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Log, "没有找到对应的数据：0"));
    EXPECT_EQ(Skins().GetSkinInfoById(0), nullptr);
}

TEST_F(SkinCosmeticsTest, FacesAreOwnedOnceAndWornWhenAsked) {
    // With false the face is bought and saved but not worn, so the record keeps face 101 and no
    // notice goes out.
    EXPECT_TRUE(Saves([] { Skins().BuyFace(104, false); }));
    EXPECT_TRUE(Skins().HasFaceById(104));
    EXPECT_EQ(Record().mFaceId, 101);
    EXPECT_EQ(TakeNotices(), Notices{});
    // Adding an owned face again must not put a second 104 in the list. The face count is one less
    // than the list, which also holds the free face 101.
    Skins().AddFace(104);
    EXPECT_EQ(Record().mFaceList, (std::vector<int>{101, 104}));
    EXPECT_EQ(Skins().GetFaceNums(), 1);

    Skins().BuyFace(104, true);
    Skins().BuyFace(104, true);  // worn already: announced all the same
    EXPECT_EQ(Record().mFaceId, 104);
    EXPECT_EQ(TakeNotices(), (Notices{"ResetHomeSnake", "ResetHomeSnake"}));
    // Wearing the face that is already worn writes nothing, although buying it again did send a
    // notice.
    EXPECT_FALSE(Saves([] { Skins().UseFace(104); }));

    // A face not owned is not worn.
    m_Log.Clear();
    EXPECT_FALSE(Saves([] { Skins().UseFace(107); }));
    EXPECT_EQ(Record().mFaceId, 104);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "face 107 is not owned"));
    EXPECT_EQ(TakeNotices(), Notices{});
}

TEST_F(SkinCosmeticsTest, PartsReactionsAndGroupsAreWornOnlyWhenTheyChange) {
    const QKStaticFaceInfo* eyes = Tables().Find<QKStaticFaceInfo>(3);
    const QKStaticFaceInfo* mouth = Tables().Find<QKStaticFaceInfo>(115);
    // Both rows are dereferenced below, so the test has to stop here if either is not found.
    ASSERT_TRUE(eyes && mouth);
    EXPECT_TRUE(Saves([&] { Skins().UsePart(*eyes); }));
    EXPECT_FALSE(Saves([&] { Skins().UsePart(*mouth); }));  // the default mouth is worn
    // The new eyes replace the old ones in their place in the list, and the mouth beside them is
    // untouched.
    EXPECT_EQ(Record().mPartList, (std::vector<int>{3, 115}));
    EXPECT_TRUE(Saves([] { Skins().UseReaction(4); }));
    EXPECT_FALSE(Saves([] { Skins().UseReactionGroup(1); }));
    EXPECT_TRUE(Saves([] { Skins().UseReactionGroup(3); }));
    // Three calls changed something and sent one notice each. The two repeats sent none.
    EXPECT_EQ(TakeNotices(), (Notices{"UseDecorate:3", "UseDecorate:4", "UseDecorate:3"}));
}

TEST_F(SkinCosmeticsTest, GroupProgressIsSavedAtOnceAndOwnsTheGroupAtItsCost) {
    // Group 3 costs 3 rewarded ads; each step survives a restart on its own.
    for (int ad = 1; ad <= 3; ++ad) {
        // Checked before the step is added, so in the third round the value is still 2 of 3 and
        // the group is not owned yet.
        EXPECT_FALSE(Skins().IsBuyReactionGroup(3));
        Skins().AddReactionGroupValue(3, 1);
        // Reset and Init stand for a restart. No save is called in between, so the value survives
        // only if adding it has saved it.
        Skins().Reset();
        Skins().Init();
        EXPECT_EQ(Skins().GetReactionGroupValue(3), ad);
    }
    EXPECT_TRUE(Skins().IsBuyReactionGroup(3));
    Skins().AddReactionGroupValue(77, 1);  // no such group: ignored
    EXPECT_EQ(Skins().GetReactionGroupValue(77), 0);
}

TEST_F(SkinCosmeticsTest, AWornFaceWithoutARowGoesBackToTheFreeFace) {
    Record().mFaceId = 999;
    Record().mFaceList = {999};
    // Init reads the saved data, so the edited record has to be written before the service is
    // reset.
    Skins().SaveSkinData();
    Skins().Reset();
    // Created just before Init, so the single warning counted below comes from replacing the face.
    support::LogRecorder log;
    Skins().Init();
    EXPECT_EQ(Record().mFaceId, 101);
    // The free face must be owned as well as worn, since the edited list held nothing but 999.
    EXPECT_TRUE(Skins().HasFaceById(101));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace qk::main::testing
