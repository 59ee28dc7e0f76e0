// Loaded records put back inside their declared ranges: each field found outside is clamped (or set to
// its default) with one warning naming the key and the field, and everything else reads as stored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/MapperJsonHelper.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/GoodsData.h"
#include "game/data/records/PlayerStatisticsData.h"
#include "game/data/records/RankData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/TaskRecords.h"
#include "game/data/records/TaskSystemData.h"
#include "game/data/records/UnlockData.h"
#include "game/data/records/WardrobeRecords.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using DataKey = Constant::DataKey;

// Loads the record of key as T and answers its stored text again.
template <class T>
std::string Reloaded(appfw::SettingComponent& settings, std::string_view key) {
    // A fresh T for each call, so a field the stored text leaves out shows its default in the
    // answer.
    T record;
    // EXPECT and not ASSERT, since an ASSERT returns void and does not compile in a function that
    // answers a string. After a mismatch the text is still answered and the caller's own checks
    // run too.
    EXPECT_EQ(SavedRecordStore::Load(settings, key, record), RecordLoad::Read);
    // The text is made from the record in memory, so it shows what Load put there and not what the
    // key holds.
    return MapperJsonHelper::ToJson(record);
}

// Each row stores one text with a single field out of range, loads it in a store of its own and
// looks for the repaired value and its warning. With the range 1..10000 a level of -3 reads as 1
// and 2000000000 as 10000. Some bounds come from a neighbouring field: CurrRank 9 beside
// CurrHighestRank 5 reads as 5, and a RefreshRankDataTime beyond ClearRankDataTime is pulled back
// to it.
TEST(SavedRecordRanges, OutOfRangeValuesAreClampedWithOneWarningNamingKeyAndField) {
    using Reload = std::function<std::string(appfw::SettingComponent&, std::string_view)>;
    // The rows are filled by position, so a new member has to go in at the same place in the rows
    // too.
    const struct {
        std::string_view key;
        const char* stored;
        // Holds one instance of Reloaded, so that records of different types fit in one table.
        Reload reload;
        // Include the character after the number where a longer number could match:
        // "mPlayerLevel":1, with its comma is not found in "mPlayerLevel":10000, but would be
        // without it.
        const char* expected;  // part of the reloaded text
        // List entries are named by an index from zero, so BuffVOList[1].Level is the level of the
        // second buff.
        const char* warning;   // part of the one warning
    } cases[] = {
        {DataKey::UsetData, R"({"mPlayerLevel":-3,"mFoodType":2,"mMapID":2})", Reloaded<GMUserData>, R"("mPlayerLevel":1,)",
         "'UsetData' field 'mPlayerLevel' held -3"},
        {DataKey::UsetData, R"({"mPlayerLevel":2000000000,"mFoodType":2,"mMapID":2})", Reloaded<GMUserData>, R"("mPlayerLevel":10000,)",
         "'UsetData' field 'mPlayerLevel' held 2000000000, outside 1..10000"},
        {DataKey::UsetData, R"({"mPlayerLevel":4,"mFoodType":2,"mMapID":987654321})", Reloaded<GMUserData>, R"("mMapID":2,)",
         "'UsetData' field 'mMapID'"},
        {DataKey::UsetData, R"({"mPlayerLevel":4,"mFoodType":2,"mMapID":2,"mKills":-8})", Reloaded<GMUserData>, R"("mKills":0,)",
         "'UsetData' field 'mKills'"},
        {DataKey::GoodsData, R"({"11001":-50,"11002":4})", Reloaded<GoodsCounts>, R"({"11001":0,"11002":4})",
         "'GoodsData' field '11001' held -50"},
        {DataKey::BuffData, R"({"BuffVOList":[{"ID":1,"Level":3},{"ID":2,"Level":11}]})", Reloaded<BuffData>,
         R"({"ID":2,"Level":10,)", "'BuffData' field 'BuffVOList[1].Level' held 11"},
        {DataKey::NewSkinData, R"({"mReaction":-4,"mReactionGroupId":2})", Reloaded<NewSnakeSkinData>,
         R"("mReaction":1,)", "'NewSkinData' field 'mReaction'"},
        {DataKey::RankData, R"({"PlayerData":{"CurrRank":9,"CurrHighestRank":5,"Level":3,"IsPlayer":true}})",
         Reloaded<RankData>, R"("CurrRank":5,)", "'RankData' field 'PlayerData.CurrRank' held 9"},
        {DataKey::RankData, R"({"ClearRankDataTime":-9223372036854775808,"PlayerData":{"CurrRank":1,"CurrHighestRank":1,"Level":1,"IsPlayer":true}})", Reloaded<RankData>,
         R"("ClearRankDataTime":0,)", "'RankData' field 'ClearRankDataTime' held -9223372036854775808"},
        {DataKey::RankData, R"({"RefreshRankDataTime":9223372036854775807,"ClearRankDataTime":1700000000000,"PlayerData":{"CurrRank":1,"CurrHighestRank":1,"Level":1,"IsPlayer":true}})",
         Reloaded<RankData>, R"("RefreshRankDataTime":1700000000000,)", "'RankData' field 'RefreshRankDataTime'"},
        {DataKey::RankData,
         R"({"PlayerData":{"CurrRank":1,"CurrHighestRank":1,"Level":1,"IsPlayer":true},"SameRankData":[{"RankSkinId":-5,"CurrRank":1,"CurrHighestRank":1,"Level":9}]})",
         Reloaded<RankData>, R"("RankSkinId":1,)", "'RankData' field 'SameRankData[0].RankSkinId' held -5"},
        {DataKey::QKPlayerDataKey, R"({"PlayerDatas":[{"Id":1,"Value":4},{"Id":2,"Value":-2147483648}]})",
         Reloaded<QKPlayerSystemData>, R"({"Id":2,"Value":0})", "'QKPlayerDataKey' field 'PlayerDatas[1].Value'"},
        {DataKey::QKPlayerDataKey, R"({"PlayerDatas":[{"Id":-7,"Value":4}]})", Reloaded<QKPlayerSystemData>,
         R"({"Id":0,"Value":4})", "'QKPlayerDataKey' field 'PlayerDatas[0].Id' held -7"},
        {DataKey::ChallengeSystem, R"({"taskItemDatas":[{"TaskId":-2147483648,"TaskType":3,"ReceiveStatus":1}]})",
         Reloaded<QKTaskSystemData>, R"({"TaskId":0,"TaskType":3,"ReceiveStatus":1})",
         "'ChallengeSystem' field 'taskItemDatas[0].TaskId'"},
        {DataKey::ChallengeSystem, R"({"taskItemDatas":[{"TaskId":4,"TaskType":3,"ReceiveStatus":-1}]})",
         Reloaded<QKTaskSystemData>, R"({"TaskId":4,"TaskType":3,"ReceiveStatus":0})",
         "'ChallengeSystem' field 'taskItemDatas[0].ReceiveStatus' held -1"},
        {DataKey::ChallengeTaskStatusData, R"({"TaskIdList":[3,-2147483648,5]})", Reloaded<ChallengeTaskStatusData>,
         R"([3,0,5])", "'ChallengeTaskStatusData' field 'TaskIdList[1]' held -2147483648"},
        {DataKey::SevendayTaskData, R"({"boxState":1,"taskItemList":[{"taskState":2,"isShow":-1}]})",
         Reloaded<SevenDayTaskData>, R"("isShow":0,)", "'SevendayTaskData' field 'taskItemList[0].isShow'"},
        {DataKey::UnlockFormData, R"({"ItemList":[{"UIformId":3,"Level":2,"Status":40}]})", Reloaded<UnlockData>,
         R"("Status":3})", "'UnlockFormData' field 'ItemList[0].Status' held 40"},
    };
    for (const auto& c : cases) {
        // Several rows share a key, so a failure is told apart by the stored text.
        SCOPED_TRACE(c.stored);
        // A new store for each row: a backup left by an earlier row with the same key would fail
        // the last check.
        appfw::SettingComponent settings(std::make_unique<appfw::MemorySettingHelper>());
        settings.SetString(c.key, c.stored);
        // One recorder for each row, so the count below is of this load and not of the rows before
        // it.
        test::LogRecorder log;
        const std::string reloaded = c.reload(settings, c.key);
        EXPECT_NE(reloaded.find(c.expected), std::string::npos) << reloaded;
        // Exactly one: a second warning would mean that a field the row meant to be in range was
        // changed as well, or that one repair was reported twice.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Has(engine::LogType::Warning, c.warning));
        // A value out of range does not make the record unreadable: Load answers Read and nothing
        // is set aside.
        EXPECT_FALSE(settings.HasSetting(std::string(c.key) + ".corrupt"));
    }
}

// What the game writes reads back without a warning: a fresh profile and goods, and a league whose own
// entry wears a custom colour skin (a negative id only the player's entry may hold).
TEST(SavedRecordRanges, WhatTheGameWritesIsInsideEveryRange) {
    // All three records share this store, and the loads below share one recorder.
    appfw::SettingComponent settings(std::make_unique<appfw::MemorySettingHelper>());
    SavedRecordStore::Save(settings, DataKey::UsetData, GMUserData::NewProfile(1, 100));
    SavedRecordStore::Save(settings, DataKey::GoodsData, GoodsCounts::Starting());
    RankData league;
    // Equal times are the edge of the rule that a refresh time may not pass the clear time, and
    // must give no warning.
    league.RefreshRankDataTime = league.ClearRankDataTime = 1'700'000'000'000;
    // The -3 is the custom skin id. A negative id in a SameRankData entry is reset to 1 with a
    // warning, as the -5 in the test above, so this row fails if the player's entry is held to the
    // same rule.
    league.PlayerData = {"Ines", "", 40, 3, -3, 2, 2, 4, true, {}};
    league.SameRankData = {{"Ana", "", 35, 2, 12, 2, 2, 7, false, {14, 120}}};
    SavedRecordStore::Save(settings, DataKey::RankData, league);
    test::LogRecorder log;
    // Compared with a second profile made from the same arguments, so NewProfile has to give the
    // same text for the same input.
    EXPECT_EQ(Reloaded<GMUserData>(settings, DataKey::UsetData), MapperJsonHelper::ToJson(GMUserData::NewProfile(1, 100)));
    // The text is not needed: the Read check inside Reloaded and the warning count below cover the
    // goods.
    Reloaded<GoodsCounts>(settings, DataKey::GoodsData);
    EXPECT_EQ(Reloaded<RankData>(settings, DataKey::RankData), MapperJsonHelper::ToJson(league));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace qk::main
