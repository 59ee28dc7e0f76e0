// The wardrobe record: a new one from the shipped tables, the repairs every load makes, the two older
// saves folded in (and kept when they do not read), unreadable records set aside, the reaction-group
// states, and the looks in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/tables/QKFaceInfo.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "tests/game/wardrobe/SkinServiceTestSupport.h"

namespace qk::main::testing {
namespace {

using Key = Constant::DataKey;

// Collects the ids of the rows that pass the predicate, in table order, so expected lists follow
// the shipped data and their first entry can be compared with the worn item.
template <class Row, class Keep>
std::vector<int> RowIds(Keep keep) {
    std::vector<int> ids;
    for (const Row* row : SkinServiceTest::Tables().Rows<Row>())
        if (keep(*row)) ids.push_back(row->Id());
    return ids;
}

// Unlike the ownership fixture, this one doesn't call Init, because the tests must store their
// text before the service loads it.
class SkinRecordTest : public SkinServiceTest {};

TEST_F(SkinRecordTest, AFirstStartOwnsTheFreeRowsAndWritesBothKeys) {
    Skins().Init();

    // Skins are free by CostType 0, faces by Cost 0; the two tables are filtered on different
    // columns.
    const std::vector<int> freeSkins = RowIds<QKSkinInfo>([](const QKSkinInfo& r) { return r.CostType() == 0; });
    const std::vector<int> freeFaces = RowIds<QKFaceInfo>([](const QKFaceInfo& r) { return r.Cost() == 0; });
    ASSERT_FALSE(freeSkins.empty());
    ASSERT_FALSE(freeFaces.empty());
    EXPECT_EQ(freeSkins, (std::vector<int>{1, 2}));  // the shipped table's free skins
    EXPECT_EQ(Record().mSkinList, freeSkins);
    EXPECT_EQ(Record().mSkinId, freeSkins.front());
    EXPECT_EQ(Record().mFaceList, freeFaces);
    EXPECT_EQ(Record().mFaceId, freeFaces.front());
    EXPECT_EQ(Record().mPartList, (std::vector<int>{11, 115}));
    EXPECT_EQ(Record().mReaction, 1);
    EXPECT_EQ(Record().mReactionGroupId, 1);
    EXPECT_EQ(Skins().mShowSkinId, freeSkins.front());
    EXPECT_EQ(Skins().TempSkin, (std::vector<int>{20}));

    const auto groups = Tables().Rows<QKReactionGroupInfo>();
    ASSERT_EQ(Skins().ReactionGroupDatas().Count(), groups.size());
    for (const QKReactionGroupInfo* row : groups) {
        const ReactionGroupData* state = Skins().ReactionGroupDatas().Find(row->Id());
        // Stops the test on a missing group, since the next lines dereference the pointer.
        ASSERT_NE(state, nullptr) << row->Id();
        // Groups that cost nothing start as bought (1), the others as not bought (0), all with no
        // progress.
        EXPECT_EQ(state->State, row->CostType() == 0 ? 1 : 0) << row->Id();
        EXPECT_EQ(state->Value, 0);
    }

    // What was written reads back as the record held.
    NewSnakeSkinData saved;
    ASSERT_EQ(m_Settings.TryGetObject(Key::NewSkinData, saved), appfw::SettingReadResult::Read);
    EXPECT_EQ(saved.mSkinList, Record().mSkinList);
    EXPECT_EQ(saved.mPartList, Record().mPartList);
    // Looks at the raw text, because the order of the stored keys matters as well as their values.
    EXPECT_NE(Stored(Key::ReactionGroupData).find("\"m_keys\":[1,2,3"), std::string::npos);
}

TEST_F(SkinRecordTest, EveryLoadRepairsTheWornPartsAndGroups) {
    // The repairs work entry by entry: [0] becomes the default pair, [5,7,9] is cut to its first
    // two, and [0,3] has just its zero replaced, giving {11, 3}. The last case has no part list
    // and a group id of 0, and gets the defaults for both.
    struct Case {
        const char* stored;
        std::vector<int> parts;
    } cases[] = {
        {R"({"mSkinId":1,"mPartList":[0]})", {11, 115}},
        {R"({"mSkinId":1,"mPartList":[5,7,9]})", {5, 7}},
        {R"({"mSkinId":1,"mPartList":[0,3]})", {11, 3}},
        {R"({"mSkinId":1,"mReactionGroupId":0})", {11, 115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Drops the record of the previous case, so the values checked below come from this case's
        // text.
        Skins().Reset();
        Store(Key::NewSkinData, c.stored);
        Skins().Init();
        EXPECT_EQ(Record().mPartList, c.parts);
        EXPECT_EQ(Record().mReactionGroupId, 1);
        NewSnakeSkinData saved;
        ASSERT_EQ(m_Settings.TryGetObject(Key::NewSkinData, saved), appfw::SettingReadResult::Read);
        // The repair must reach the store too, not just the record in memory.
        EXPECT_EQ(saved.mPartList, c.parts);
        EXPECT_EQ(saved.mReactionGroupId, 1);
    }
}

using CustomSkin = std::pair<int, std::vector<int>>;          // id, colours
using Progress = std::tuple<int, int, std::int64_t>;          // id, pieces, trial end

// The cases fill this struct by position, so the field order matters. An empty optional means that
// the key is never stored, which differs from storing an empty string. The two kept flags are
// compared with HasSetting and are therefore false for a key that was never there.
struct LegacyCase {
    const char* name;
    std::optional<std::string> playerSnakeData;  // "PlayerSnakeData"
    std::optional<std::string> skinData;         // "SkinData"
    std::vector<int> skins;
    std::vector<int> faces;
    int wornSkin;
    int wornFace;
    std::vector<CustomSkin> custom;
    std::vector<Progress> unlock;
    bool playerKeyKept;
    bool skinKeyKept;
};

// Flattens the entries into pairs, so whole lists can be compared with one check, order included.
std::vector<CustomSkin> CustomSkins(const NewSnakeSkinData& record) {
    std::vector<CustomSkin> skins;
    for (const CustomizeSkinData& skin : record.mCustomizeSkinList) skins.emplace_back(skin.mId, skin.mColorList);
    return skins;
}
// The same for progress entries, as id, pieces and trial end.
std::vector<Progress> Progresses(const NewSnakeSkinData& record) {
    std::vector<Progress> items;
    for (const NewSnakeSkinItemData& item : record.mUnLockSkinList)
        items.emplace_back(item.mId, item.mCurrUnlockNum, item.mTryUseTime);
    return items;
}

// In the first case skins 1 and 5 join the free 1 and 2 as {1, 2, 5} without a duplicate, and of
// two custom skins with id -1 the later colours stay. In the second, an entry with colours becomes
// custom, state 2 becomes owned, and state 1 becomes progress with its pieces and time, {13, 2,
// 1234}. In the fourth, worn ids 9 and 109 come without lists and are not taken over.
const LegacyCase kLegacyCases[] = {
    {"owned lists, worn skin and face, custom skins",
     R"({"OwnedExpressionIds":[101,103],"OwnedSkinIDList":[1,5],"SkinId":5,"SnakeExpressionId":103,)"
     R"("CustomSkin":[{"Id":-1,"ColorList":[3,4]},{"Id":-1,"ColorList":[6,7]}],"AdPay":[{"x":1,"y":2}]})",
     std::nullopt, {1, 2, 5}, {101, 103}, 5, 103, {{-1, {6, 7}}}, {}, false, false},
    {"skin entries become custom, owned or progress",
     std::nullopt,
     R"({"mSkinId":7,"mFaceId":104,"mFaceList":[{"mId":104}],"mSkinList":[)"
     R"({"mId":0,"mColorList":[8,9]},{"mId":7,"mSkinState":2},)"
     R"({"mId":13,"mSkinState":1,"mCurrUnlockNum":2,"mUseTime":1234,"mTargeLockNum":3}]})",
     {1, 2, 7}, {101, 104}, 7, 104, {{0, {8, 9}}}, {{13, 2, 1234}}, false, false},
    {"both: the newer form's worn skin and face win",
     R"({"OwnedSkinIDList":[5],"SkinId":5,"SnakeExpressionId":103})",
     R"({"mSkinId":6,"mFaceId":105,"mFaceList":[{"mId":105}],"mSkinList":[{"mId":6,"mSkinState":2}]})",
     {1, 2, 5, 6}, {101, 105}, 6, 105, {}, {}, false, false},
    {"empty legacy lists change nothing but the removed key",
     std::nullopt, R"({"mSkinId":9,"mFaceId":109})", {1, 2}, {101}, 1, 101, {}, {}, false, false},
    {"a legacy value holding no record is removed unfolded", "null", "", {1, 2}, {101}, 1, 101, {}, {}, false, false},
    {"unreadable legacy text stays under its key",
     R"({"OwnedSkinIDList":[5)", R"({"mSkinList":"many"})", {1, 2}, {101}, 1, 101, {}, {}, true, true},
};

class LegacyFoldTest : public SkinServiceTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyFoldTest, FoldsTheOlderSavesIntoANewRecord) {
    const LegacyCase& c = GetParam();
    // Stores just the keys the case provides, and before Init, since folding is part of loading.
    if (c.playerSnakeData) Store(Key::PlayerSnakeData, *c.playerSnakeData);
    if (c.skinData) Store(Key::SkinData, *c.skinData);

    Skins().Init();

    EXPECT_EQ(Record().mSkinList, c.skins);
    EXPECT_EQ(Record().mFaceList, c.faces);
    EXPECT_EQ(Record().mSkinId, c.wornSkin);
    EXPECT_EQ(Record().mFaceId, c.wornFace);
    EXPECT_EQ(CustomSkins(Record()), c.custom);
    EXPECT_EQ(Progresses(Record()), c.unlock);
    EXPECT_EQ(m_Settings.HasSetting(Key::PlayerSnakeData), c.playerKeyKept);
    EXPECT_EQ(m_Settings.HasSetting(Key::SkinData), c.skinKeyKept);
    // The error is expected exactly when a key is kept: text that can't be read is reported, while
    // a value without a record goes quietly.
    EXPECT_EQ(m_Log.Has(engine::LogType::Error, "older wardrobe"), c.playerKeyKept || c.skinKeyKept);
    // The folded record is written in the same start, before the store next flushes.
    NewSnakeSkinData saved;
    ASSERT_EQ(m_Settings.TryGetObject(Key::NewSkinData, saved), appfw::SettingReadResult::Read);
    EXPECT_EQ(saved.mSkinList, c.skins);
    // Folded custom skins and progress have their looks.
    for (const auto& [id, colours] : c.custom) EXPECT_EQ(Skins().GetSkinDataById(id)->GetColorList(), colours);
    for (const auto& [id, pieces, trialEnd] : c.unlock) {
        EXPECT_EQ(Skins().GetSkinDataById(id)->mCurrUnlockNum, pieces);
        // The stored trial end is carried over unchanged, so 1234 from the second case shows up as
        // the look's UseTime.
        EXPECT_EQ(Skins().GetSkinDataById(id)->UseTime, trialEnd);
    }
}

// Names the cases by index because test names allow no spaces or punctuation, which the
// descriptions contain. Case2 is the third entry of kLegacyCases, so inserting an entry shifts the
// names after it.
INSTANTIATE_TEST_SUITE_P(Cases, LegacyFoldTest, ::testing::ValuesIn(kLegacyCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SkinRecordTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOnWithDefaults) {
    // Three ways to be unreadable: text cut off in the middle, a field of the wrong type, and two
    // keys with a single value. The last is valid JSON and fails because the lists don't match.
    struct Case {
        std::string_view key;
        const char* text;
    } cases[] = {
        {Key::NewSkinData, R"({"mSkinId":5,"mSkinList":[1,2,5)"},
        {Key::NewSkinData, R"({"mSkinId":"five"})"},
        {Key::ReactionGroupData, R"({"m_keys":[1,2],"m_values":[{"Id":1,"State":1,"Value":0}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Skins().Reset();
        // Also removes the copy set aside by the previous case, so the one found below was made by
        // this load.
        m_Settings.RemoveAllSettings();
        Store(c.key, c.text);

        Skins().Init();

        // The copy must be the original text, character for character, under the key with .corrupt
        // added.
        EXPECT_EQ(Stored(std::string(c.key) + ".corrupt"), c.text);
        // Damage to one key leaves the other absent, so both the record and the groups must come
        // out with defaults in each case.
        EXPECT_EQ(Record().mSkinList, (std::vector<int>{1, 2}));
        EXPECT_EQ(Skins().ReactionGroupDatas().Count(), Tables().Rows<QKReactionGroupInfo>().size());
        EXPECT_TRUE(Skins().IsBuyReactionGroup(1));
        EXPECT_FALSE(Skins().IsBuyReactionGroup(2));
        EXPECT_TRUE(m_Log.Has(engine::LogType::Error, std::string(c.key)));
    }
}

TEST_F(SkinRecordTest, StoredGroupStatesAreKeptAndMissingRowsAdded) {
    Store(Key::ReactionGroupData, R"({"m_keys":[2,99,3],"m_values":[{"Id":2,"State":1,"Value":500},)"
                                  R"({"Id":99,"State":1,"Value":4},{"Id":3,"State":7,"Value":-2}]})");
    Skins().Init();

    // A group without a table row is left out; one outside its ranges is clamped; each says so once.
    const ReactionGroupDictionary& groups = Skins().ReactionGroupDatas();
    // Stored groups keep their stored order, 2 then 3, and the rows the save lacked follow in
    // table order. Group 99 is gone although it was stored as bought.
    EXPECT_EQ(groups.Keys(), (std::vector<int>{2, 3, 1, 4, 5, 6}));
    EXPECT_EQ(Skins().GetReactionGroupValue(2), 500);
    EXPECT_TRUE(Skins().IsBuyReactionGroup(2));
    EXPECT_FALSE(Skins().IsBuyReactionGroup(99));
    EXPECT_TRUE(Skins().IsBuyReactionGroup(1));
    // State 7 is out of range and doesn't come out as bought.
    EXPECT_FALSE(Skins().IsBuyReactionGroup(3));
    EXPECT_EQ(Skins().GetReactionGroupValue(3), 0);
    // One warning for the dropped group 99 and two for group 3, whose State and Value are both out
    // of range.
    EXPECT_EQ(m_Log.Count(engine::LogType::Warning), 3);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'ReactionGroupData' field 'm_values[1]' is reaction group 99"));
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'ReactionGroupData' field 'm_values[2].State' held 7"));
}

// Skin 5 is both owned and in progress, to show that it is listed once, at its owned place. Owned
// skins keep the order of the save, 5 before 1, instead of being sorted.
TEST_F(SkinRecordTest, LooksListOwnedThenCustomThenProgressThenTheRestInTableOrder) {
    Store(Key::NewSkinData, R"({"mSkinId":5,"mSkinList":[5,1],"mCustomizeSkinList":[{"mId":-1,"mColorList":[3]}],)"
                            R"("mUnLockSkinList":[{"mId":13,"mCurrUnlockNum":2,"mTryUseTime":0},)"
                            R"({"mId":5,"mCurrUnlockNum":1,"mTryUseTime":0}]})");
    Skins().Init();

    std::vector<int> expected{5, 1, -1, 13};
    // Appends the remaining rows in table order and skips ids already placed, so the expected list
    // holds no skin twice.
    for (const QKSkinInfo* row : Tables().Rows<QKSkinInfo>())
        if (std::find(expected.begin(), expected.end(), row->Id()) == expected.end()) expected.push_back(row->Id());
    const ShowSnakeSkinDictionary& looks = Skins().ShowSnakeSkinDict();
    EXPECT_EQ(looks.Keys(), expected);
    EXPECT_EQ(looks.Find(5)->UseTime, NewShowSnakeSkinData::Owned);  // owned wins over its progress
    EXPECT_EQ(looks.Find(13)->mCurrUnlockNum, 2);
    // Skin 3 has neither ownership nor progress: its look exists, with a UseTime of 0 instead of
    // the owned value.
    EXPECT_EQ(looks.Find(3)->UseTime, 0);
}

}  // namespace
}  // namespace qk::main::testing
