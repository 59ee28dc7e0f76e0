// Every saved record against a saved file's text: it loads and saves back byte for byte in the stored
// member order, absent members keep their defaults, and a member of the wrong type refuses the record.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/core/MapperJsonHelper.h"
#include "game/data/records/ABTestData.h"
#include "game/data/records/CommonData.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/GoodsData.h"
#include "game/data/records/LegacyWardrobeRecords.h"
#include "game/data/records/RankData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/TestAdData.h"
#include "game/data/records/TaskRecords.h"
#include "game/data/records/UnlockData.h"
#include "game/data/records/WardrobeRecords.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

// Reads text as the record and writes it back; nothing when it does not read.
template <class T>
std::optional<std::string> RoundTrip(std::string_view text) {
    // ToObject gives an empty optional when the text does not fit the record. That is passed on as
    // it is, so a failed read can never equal an expected text.
    const std::optional<T> record = MapperJsonHelper::ToObject<T>(text);
    if (!record) return std::nullopt;
    return MapperJsonHelper::ToJson(*record);
}

template <class T>
std::string DefaultText() {
    // The text of a record that was only constructed, with no saved data read into it.
    return MapperJsonHelper::ToJson(T{});
}

// The record type is hidden inside the two functions, so a single table can hold cases for records
// that have no common base.
struct GoldenCase {
    const char* Name;
    std::string Golden;  // as a saved file holds it: every member, in the stored order
    std::function<std::optional<std::string>(std::string_view)> RoundTrip;
    std::function<std::string()> DefaultText;
};

// GoogleTest finds this by its name and parameter type when it prints a case. Without it, a
// failure would show the struct as raw bytes instead of the record's name.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.Name; }

// The one place where the record type is given; it picks the matching RoundTrip and DefaultText,
// so a case cannot read as one type and take its defaults from another.
template <class T>
GoldenCase Golden(const char* name, std::string golden) {
    return {name, std::move(golden), RoundTrip<T>, DefaultText<T>};
}

// Defined before kGoldenCases because globals in one source file are initialised in order and the
// table copies this text. The pieces join without any separator, so each has to carry its own
// commas. The fractions 12.25, 412.5 and 9000.75 are exact in binary, so they can come back with
// the same digits.
const std::string GMUserDataGolden =
    R"({"currentLevel":4,"passLevelNum":2,"mGameMusic":true,"mGameSoundEffect":false,"userId":"u-17",)"
    R"("mOpenId":"o-3","mName":"Ines","mGender":"f","mIconUrl":"PlayerIcon/ui_Common_portrait_12",)"
    R"("iscompleteGuide":true,"rebornItemNum":1,"slotsRegainTime":1700000000123,"isFirstPlaySlots":true,)"
    R"("survivalGamePlayTimes":3,"survivalGameRefreshTime":1700000000456,"versionCode":2,"survivalGamePlay":5,)"
    R"("timeLimitGamePlay":6,"teamGamePlay":7,"speedGamePlay":8,"renameTimes":1,"isNoviceGuide":true,)"
    R"("mDayPlayTime":12.25,"mRewardAdShowTimes":9,"mGradeFinish":false,"mGradeShowTime":2,"christmasGift":true,)"
    R"("mGetFreeGift":1700000001000,"mLuckWheelNextFreeTime":1700000002000,"mLuckWheelNextAdTime":1700000003000,)"
    R"("mOpenBoxGuide":false,"mShopGuide":true,"mDiamond":40,"mOnLineTime":11,"mOfflineTime":12,)"
    R"("mLastTaskUpdateTime":"2024-01-02","mPlayerLevel":7,"mExp":3,"mGameShake":true,"mQualitySetting":1,)"
    R"("mSignInDay":5,"mSignInTime":1700000004000,"mRank":0,"mHistoryMaxRank":0,"mWinningStreak":0,)"
    R"("mRewardedMaxRank":0,"mFoodType":2,"mMapID":9,"mCurrentTaskID":3,"mCurrentTaskStatus":0,)"
    R"("mCurrentTaskCount":0,"mLastTaskRewardTime":"","mLastGetBoxRewardTime":0,"mBestScore":15230,)"
    R"("mBestSurvivalTime":412.5,"mKills":88,"mGamesPlayed":31,"mTotalPlayTime":9000.75,"lastGameMode":4,)"
    R"("mABTestValue":"","mLevelUpReward":0,"mCode":105,"mPlayGameNums":57,"mBuyADNums":1,"mBuyFirstChargeNums":0})";

// Times such as 1700000000000 are far above 2147483647, the largest signed 32-bit value. A time
// member narrowed to 32 bits could not give this text back.
const std::string CommonDataGolden =
    R"({"refreshTimer":1700000000000,"loginDay":3,"loginTime":1700000000001,"loginTimes":4,)"
    R"("newPlayLoginTime":1700172800000,"newPlayerTime":1700086400000,"registerTime":1699999999999,)"
    R"("sendEventDay":2,"onLine10Min":true,"onLine20Min":false,"rewardAdNum":3,"interstitialAdNum":1,)"
    R"("playRewardAd1":true,"playRewardAd3":true,"playInterstitialAd1":true,"playInterstitialAd3":false,)"
    R"("firstLoading":true,"firstBattle":true,"firstReborn":false,"firstCounting":true,"firstHome":true,)"
    R"("firstBuy":false,"first1":true,"first2":false,"first3":false,"first4":true,"first5":false,"first6":false,)"
    R"("allCoins":1250,"firstAll1":true,"firstAll2":true,"firstAll3":false,"firstAll4":true,"firstAll5":false,)"
    R"("firstAll6":false})";

// Covers nesting: one player as an object, a list holding one player, and an empty list, which has
// to be written as [] and not left out.
const std::string RankDataGolden =
    R"({"RankHighestLevel":1,"RefreshRankDataTime":1700000000000,"ClearRankDataTime":1699000000000,)"
    R"("ClearRankDataNum":2,"PlayerData":{"Name":"Ines","Icon":"CommonHome/ZJM_tb_touxiang","RankScore":40,)"
    R"("HighestKill":6,"RankSkinId":3,"CurrRank":2,"CurrHighestRank":2,"Level":7,"IsPlayer":true,)"
    R"("PartList":[12,130]},"SameRankData":[{"Name":"Muffin_Turbo","Icon":"PlayerIcon/ui_Common_portrait_2",)"
    R"("RankScore":55,"HighestKill":9,"RankSkinId":30,"CurrRank":2,"CurrHighestRank":2,"Level":5,)"
    R"("IsPlayer":false,"PartList":[]}],"TotalPlayerData":[]})";

// Each entry runs through the three parameterised tests below, which makes 48 runs for the 16
// records. The member names must stay exactly as the files hold them, odd spellings such as takeId
// and taskComplate included, because correcting one would make existing saves lose that value. The
// first argument becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
const GoldenCase kGoldenCases[] = {
    Golden<GMUserData>("GMUserData", GMUserDataGolden),
    Golden<SettingData>("SettingData", R"({"EnableInterface":true,"EnableOverlay":false,"EnableJoystick":true})"),
    Golden<BuffData>("BuffData",
                     R"({"BuffVOList":[{"ID":1,"Level":10,"CurrentExp":0},{"ID":2,"Level":0,"CurrentExp":0}]})"),
    Golden<CommonData>("CommonData", CommonDataGolden),
    Golden<GoodsData>("GoodsData", R"({"gid":11001,"nums":-40})"),
    Golden<SevenDayTaskData>(
        "SevenDayTaskData",
        R"({"boxRefreshTime":1700604800000,"taskItemList":[{"takeId":12,"eventId":1001,"taskComplate":3,)"
        R"("taskTarget":5,"taskState":1,"isShow":1,"taskType":1,"targeLockNum":0,"currUnlockNum":0,"goldNum":0}],)"
        R"("boxComplate":2,"boxTarget":5,"boxState":0,"openBoxNum":1,"taskRefreshTime":1700000000000})"),
    Golden<OnLineTaskData>(
        "OnLineTaskData",
        R"({"everyDayLoginTime":1700000000000,"onLineTime":61,"taskId":3,"targetTime":60,"taskState":1})"),
    Golden<UnlockSkinData>("UnlockSkinData", R"({"SkinId":14,"TargetScore":30000,"CurrScore":1200,"NextScore":2500})"),
    Golden<UnlockData>("UnlockData",
                       R"({"ItemList":[{"UIformId":142,"Level":0,"Status":3},{"UIformId":156,"Level":3,"Status":2}]})"),
    Golden<ABTestData>("ABTestData", R"({"mABTestOfflineLinkNewEvent":"2"})"),
    Golden<TestAdData>("TestAdData",
                       R"({"mShowQuestionnaireLevel":6,"mQuestionnaireStatus":0,"mSpecialRewardStatus":1,)"
                       R"("mDownLoadApp":1,"mShowRewardNums":3,"mShowInterstitialNums":0,"mShowBannerNums":2})"),
    Golden<NewSnakeSkinData>(
        "NewSnakeSkinData",
        R"({"mSkinId":-2,"mFaceId":104,"mPartList":[11,115],"mReaction":3,"mReactionGroupId":2,)"
        R"("mSkinListIsChecks":[1,5],"mFaceList":[101,104],"mSkinList":[1,5,9],)"
        R"("mCustomizeSkinList":[{"mId":-1,"mColorList":[3,3,7]},{"mId":-2,"mColorList":[1]}],)"
        R"("mUnLockSkinList":[{"mId":21,"mCurrUnlockNum":4,"mTryUseTime":1700043200000},)"
        R"({"mId":22,"mCurrUnlockNum":10,"mTryUseTime":-1}]})"),
    Golden<ReactionGroupDictionary>(
        "ReactionGroupData",
        R"({"m_keys":[1,2],"m_values":[{"Id":1,"State":1,"Value":0},{"Id":2,"State":0,"Value":3}]})"),
    Golden<PlayerSnakeData>(
        "PlayerSnakeData",
        R"({"OwnedExpressionIds":[101,102],"OwnedSkinIDList":[1,4],"SkinId":4,"SnakeExpressionId":102,)"
        R"("CustomSkin":[{"Id":-1,"ColorList":[2,5]}],"AdPay":[{"x":4,"y":2}]})"),
    Golden<SnakeSkinData>(
        "SnakeSkinData",
        R"({"mSkinId":3,"mFaceId":103,"mFaceList":[{"mId":103,"mColorList":[],"mTargeLockNum":0,)"
        R"("mCurrUnlockNum":0,"mUseTime":0,"mSkinState":2}],"mSkinList":[{"mId":3,"mColorList":[],)"
        R"("mTargeLockNum":10,"mCurrUnlockNum":10,"mUseTime":0,"mSkinState":2}]})"),
    Golden<RankData>("RankData", RankDataGolden),
};

// Adds nothing to the base class; it ties the tests to the GoldenCase table through GetParam.
class SavedRecordGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SavedRecordGolden, LoadsAndSavesBackByteForByte) {
    const GoldenCase& c = GetParam();
    // Compares the whole text, so a reordered, renamed or missing member fails even when every
    // value was read correctly.
    EXPECT_EQ(c.RoundTrip(c.Golden), c.Golden);
}

TEST_P(SavedRecordGolden, AnEmptyObjectGivesTheFreshRecord) {
    const GoldenCase& c = GetParam();
    // Reading {} must leave a record just as its constructor made it. The expected text comes from
    // the record type itself, so changing a default needs no change here.
    EXPECT_EQ(c.RoundTrip("{}"), c.DefaultText());
}

TEST_P(SavedRecordGolden, UnknownMembersAreIgnored) {
    const GoldenCase& c = GetParam();
    std::string withExtra = c.Golden;
    // Position 1 is just after the opening brace, and the trailing comma joins the new member to
    // the first real one: {"gid":11001 becomes {"someLaterField":[1,{"a":2}],"gid":11001. The
    // value is nested so that the reader has to skip a whole structure and not just a number.
    withExtra.insert(1, R"("someLaterField":[1,{"a":2}],)");
    // The expected text is the one without the extra member, so a save drops what the record does
    // not know.
    EXPECT_EQ(c.RoundTrip(withExtra), c.Golden);
}

// Uses the record's name in place of an index, so a failing test shows which record broke.
INSTANTIATE_TEST_SUITE_P(Records, SavedRecordGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.Name; });

TEST(SavedRecordRead, AbsentMembersKeepTheirDefaults) {
    const std::optional<GMUserData> user =
        MapperJsonHelper::ToObject<GMUserData>(R"({"mPlayerLevel":5,"mName":"Ines","mBestSurvivalTime":3})");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->mPlayerLevel, 5);
    EXPECT_EQ(user->mName, "Ines");
    // Written as 3 without a decimal point, yet it is read into a floating-point member; whole
    // numbers are accepted there.
    EXPECT_EQ(user->mBestSurvivalTime, 3.0);
    // A new profile starts with map 2 and the default avatar, but a loaded one does not pass
    // through NewProfile. Absent members keep what the plain constructor gives, here 0 and an
    // empty path.
    EXPECT_EQ(user->mMapID, 0);
    EXPECT_TRUE(user->mIconUrl.empty());

    // A record whose constructor gives defaults keeps them for members the text lacks.
    const std::optional<PlayerSnakeData> legacy =
        MapperJsonHelper::ToObject<PlayerSnakeData>(R"({"OwnedSkinIDList":[2]})");
    ASSERT_TRUE(legacy);
    // The constructor's skin 1 stays although the text lists only skin 2 as owned: reading fills
    // in members and does not make them agree with each other.
    EXPECT_EQ(legacy->SkinId, 1);
    EXPECT_EQ(legacy->SnakeExpressionId, 101);

    // A league stored before its lists existed reads them as empty.
    const std::optional<RankData> league = MapperJsonHelper::ToObject<RankData>(R"({"ClearRankDataNum":3})");
    ASSERT_TRUE(league);
    // A league without these lists is still a valid record, so code that goes through them needs
    // no separate case for older saves.
    EXPECT_TRUE(league->SameRankData.empty());
    EXPECT_TRUE(league->TotalPlayerData.empty());
}

TEST(SavedRecordRead, AMemberOfTheWrongTypeRefusesTheWholeRecord) {
    test::LogRecorder log;
    // In order: text for a number, a fraction for a whole number, a number too large, a number for
    // a bool, a list in place of the object, and an object that is never closed. 4294967296 is 2
    // to the power 32, so cut down to 32 bits it would quietly become level 0.
    const char* const texts[] = {
        R"({"mPlayerLevel":"seven"})",
        R"({"mPlayerLevel":7.5})",
        R"({"mPlayerLevel":4294967296})",
        R"({"isNoviceGuide":1})",
        R"([1,2])",
        "{\"mName\":\"Ines\"",
    };
    for (const char* text : texts) {
        // The result is empty as a whole, with no half-filled record that a caller could save over
        // the old one.
        EXPECT_FALSE(MapperJsonHelper::ToObject<GMUserData>(text)) << text;
    }
    // The value 3 is fine here; the member name is what refuses the record, since it has to be a
    // goods id.
    EXPECT_FALSE(MapperJsonHelper::ToObject<GoodsCounts>(R"({"coins":3})"));
    // The wrong type sits inside a list item, and it still refuses the outer record instead of
    // dropping just that item.
    EXPECT_FALSE(MapperJsonHelper::ToObject<UnlockData>(R"({"ItemList":[{"Status":"2"}]})"));
}

}  // namespace
}  // namespace qk::main
