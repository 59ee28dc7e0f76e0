// The wardrobe's legacy folds and load repairs: nothing the player owned in an older save is lost or
// doubled, and the keyed list of reaction groups reads only in its whole form.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/records/WardrobeFolds.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using DataKey = Constant::DataKey;

// A wardrobe that already owns face 101, skins 1 and 4, custom skin -1 and progress toward skin 21.
NewSnakeSkinData OwnedWardrobe() {
    // Both folding tests start from this state, with each id in it either repeated or left alone
    // by the legacy data. The lists hold ids in a fixed order because the tests compare whole
    // vectors, so an added entry here changes the expected results below.
    NewSnakeSkinData wardrobe;
    wardrobe.mSkinId = 1;
    wardrobe.mFaceId = 101;
    wardrobe.mFaceList = {101};
    wardrobe.mSkinList = {1, 4};
    wardrobe.mCustomizeSkinList = {{-1, {1, 1}}};
    wardrobe.mUnLockSkinList = {{21, 2, 0}};
    return wardrobe;
}

// The legacy lists overlap the wardrobe on face 101 and skin 4, so a plain append would double
// them. The expected lists keep each owned id once, with the new ids 102 and 7 after them.
TEST(WardrobeFolds, PlayerSnakeDataAddsWhatIsNotOwnedAndReplacesCustomSkinsById) {
    PlayerSnakeData legacy;
    legacy.OwnedExpressionIds = {101, 102};
    legacy.OwnedSkinIDList = {4, 7};
    legacy.SkinId = 7;
    legacy.SnakeExpressionId = 102;
    // Custom skin -1 already exists with colours {1, 1}, so the legacy colours {5, 6} take its
    // place at index 0. Id -2 is new and follows at index 1, which makes two entries, not three.
    legacy.CustomSkin = {SkinData(-1, {5, 6}), SkinData(-2, {9})};
    legacy.AdPay = {{3, 1}};

    NewSnakeSkinData wardrobe = OwnedWardrobe();
    WardrobeFolds::Fold(wardrobe, legacy);

    EXPECT_EQ(wardrobe.mFaceList, (std::vector<int>{101, 102}));
    EXPECT_EQ(wardrobe.mSkinList, (std::vector<int>{1, 4, 7}));
    // Skin 7 and face 102 come from the legacy record and became owned in this same fold, so the
    // worn ids stay inside the owned lists.
    EXPECT_EQ(wardrobe.mSkinId, 7);
    EXPECT_EQ(wardrobe.mFaceId, 102);
    ASSERT_EQ(wardrobe.mCustomizeSkinList.size(), 2u);
    EXPECT_EQ(wardrobe.mCustomizeSkinList[0].mId, -1);
    EXPECT_EQ(wardrobe.mCustomizeSkinList[0].mColorList, (std::vector<int>{5, 6}));
    EXPECT_EQ(wardrobe.mCustomizeSkinList[1].mId, -2);
    // The AdPay entry adds no progress entry: the one for skin 21 is still alone.
    EXPECT_EQ(wardrobe.mUnLockSkinList.size(), 1u);
}

// One legacy list holds three kinds of skin, and each has to land in a different wardrobe list. Id
// 0 with colours becomes a custom skin, state 2 an owned skin and state 1 unlock progress.
TEST(WardrobeFolds, SnakeSkinDataEntriesBecomeCustomOwnedOrProgressByKind) {
    SnakeSkinData legacy;
    legacy.mSkinId = 9;
    legacy.mFaceId = 103;
    legacy.mFaceList = {SnakeSkinItemData(103, {}, 0, 0), SnakeSkinItemData(101, {}, 0, 0)};
    SnakeSkinItemData custom(0, {2, 3}, 0, 0);
    SnakeSkinItemData owned(9, {}, 10, 10);
    owned.mSkinState = 2;
    SnakeSkinItemData progress(21, {}, 10, 6);
    progress.mSkinState = 1;
    progress.mUseTime = 1700043200000;
    legacy.mSkinList = {custom, owned, progress};

    NewSnakeSkinData wardrobe = OwnedWardrobe();
    WardrobeFolds::Fold(wardrobe, legacy);

    EXPECT_EQ(wardrobe.mFaceId, 103);
    EXPECT_EQ(wardrobe.mFaceList, (std::vector<int>{101, 103}));
    EXPECT_EQ(wardrobe.mSkinId, 9);
    EXPECT_EQ(wardrobe.mSkinList, (std::vector<int>{1, 4, 9}));
    ASSERT_EQ(wardrobe.mCustomizeSkinList.size(), 2u);
    EXPECT_EQ(wardrobe.mCustomizeSkinList[1].mId, 0);
    EXPECT_EQ(wardrobe.mCustomizeSkinList[1].mColorList, (std::vector<int>{2, 3}));
    // Skin 21 already has progress, so the legacy entry updates it instead of adding a second one.
    // The count of 6 and the use time are the legacy values.
    ASSERT_EQ(wardrobe.mUnLockSkinList.size(), 1u);
    EXPECT_EQ(wardrobe.mUnLockSkinList[0].mCurrUnlockNum, 6);
    EXPECT_EQ(wardrobe.mUnLockSkinList[0].mTryUseTime, 1700043200000);
}

// Worn ids 9 and 103 arrive without lists that hold them. Taking them over would dress the player
// in a skin outside the owned {1, 4}, so 1 and 101 must stay.
TEST(WardrobeFolds, EmptyLegacyListsLeaveTheWornSkinAndFace) {
    SnakeSkinData legacy;
    legacy.mSkinId = 9;
    legacy.mFaceId = 103;
    NewSnakeSkinData wardrobe = OwnedWardrobe();
    WardrobeFolds::Fold(wardrobe, legacy);
    EXPECT_EQ(wardrobe.mSkinId, 1);
    EXPECT_EQ(wardrobe.mFaceId, 101);
}

TEST(WardrobeRecords, EveryLoadWearsExactlyTwoPartsAndAReaction) {
    struct Case {
        std::vector<int> Stored;
        std::vector<int> Worn;
    };
    // Each slot is repaired on its own: a zero or absent first part becomes 11, a zero or absent
    // second part 115. So {3} gives {3, 115}, {0, 120} gives {11, 120}, and a third part is cut
    // off.
    const Case cases[] = {
        {{0, 0}, {11, 115}}, {{5, 6, 7}, {5, 6}}, {{}, {11, 115}}, {{3}, {3, 115}}, {{0, 120}, {11, 120}},
    };
    for (const Case& c : cases) {
        NewSnakeSkinData wardrobe;
        wardrobe.mPartList = c.Stored;
        wardrobe.FixWornParts();
        EXPECT_EQ(wardrobe.mPartList, c.Worn);
        EXPECT_EQ(wardrobe.mReaction, 1);
        EXPECT_EQ(wardrobe.mReactionGroupId, 1);
    }
    // Values other than the default 1 must pass through the repair unchanged, or each load would
    // reset the player's choice.
    NewSnakeSkinData chosen;
    chosen.mReaction = 4;
    chosen.mReactionGroupId = 3;
    chosen.FixWornParts();
    EXPECT_EQ(chosen.mReaction, 4);
    EXPECT_EQ(chosen.mReactionGroupId, 3);
}

TEST(WardrobeRecords, ReactionGroupTextReadsOnlyWithBothListsOfEqualLength) {
    test::LogRecorder log;
    struct Case {
        const char* Text;
        RecordLoad Result;
        int Count;  // entries after the read; the dictionary held one table default before
    };
    // The refused texts have two keys for one value, no value list, and key 1 twice. None of them
    // may be read in part.
    const Case cases[] = {
        {R"({"m_keys":[1,2],"m_values":[{"Id":1,"State":1,"Value":0},{"Id":2,"State":0,"Value":3}]})",
         RecordLoad::Read, 2},
        {R"({"m_keys":[1,2],"m_values":[{"Id":1,"State":1,"Value":0}]})", RecordLoad::SetAside, 1},
        {R"({"m_keys":[1]})", RecordLoad::SetAside, 1},
        {R"({"m_keys":[1,1],"m_values":[{"Id":1},{"Id":1}]})", RecordLoad::SetAside, 1},
        {R"({})", RecordLoad::Read, 0},  // a stored empty list
    };
    for (const Case& c : cases) {
        // Fresh settings for each case keep the text set aside by one case out of the next.
        appfw::SettingComponent settings(std::make_unique<appfw::MemorySettingHelper>());
        settings.SetString(DataKey::ReactionGroupData, c.Text);
        ReactionGroupDictionary groups;
        // Key 7 appears in none of the texts, so the count tells the outcomes apart: 1 means the
        // default was left alone, 2 that the stored pairs replaced it, 0 that an empty list did. A
        // merge would give 3.
        groups.Add(7, ReactionGroupData{7, 1, 0});
        EXPECT_EQ(SavedRecordStore::Load(settings, DataKey::ReactionGroupData, groups), c.Result) << c.Text;
        EXPECT_EQ(static_cast<int>(groups.Count()), c.Count) << c.Text;
    }
}

}  // namespace
}  // namespace qk::main
