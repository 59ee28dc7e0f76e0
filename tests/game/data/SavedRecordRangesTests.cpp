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
#include "game/data/records/RankData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/TaskRecords.h"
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
    T record;
    EXPECT_EQ(SavedRecordStore::Load(settings, key, record), RecordLoad::Read);
    return MapperJsonHelper::ToJson(record);
}

TEST(SavedRecordRanges, OutOfRangeValuesAreClampedWithOneWarningNamingKeyAndField) {
    using Reload = std::function<std::string(appfw::SettingComponent&, std::string_view)>;
    const struct {
        std::string_view key;
        const char* stored;
        Reload reload;
        const char* expected;  // part of the reloaded text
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
        {DataKey::RankData, R"({"PlayerData":{"CurrRank":9,"CurrHighestRank":5,"Level":3}})", Reloaded<RankData>,
         R"("CurrRank":5,)", "'RankData' field 'PlayerData.CurrRank' held 9"},
        {DataKey::SevendayTaskData, R"({"boxState":1,"taskItemList":[{"taskState":2,"isShow":-1}]})",
         Reloaded<SevenDayTaskData>, R"("isShow":0,)", "'SevendayTaskData' field 'taskItemList[0].isShow'"},
        {DataKey::UnlockFormData, R"({"ItemList":[{"UIformId":3,"Level":2,"Status":40}]})", Reloaded<UnlockData>,
         R"("Status":3})", "'UnlockFormData' field 'ItemList[0].Status' held 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        appfw::SettingComponent settings(std::make_unique<appfw::MemorySettingHelper>());
        settings.SetString(c.key, c.stored);
        test::LogRecorder log;
        const std::string reloaded = c.reload(settings, c.key);
        EXPECT_NE(reloaded.find(c.expected), std::string::npos) << reloaded;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Has(engine::LogType::Warning, c.warning));
        EXPECT_FALSE(settings.HasSetting(std::string(c.key) + ".corrupt"));
    }
}

TEST(SavedRecordRanges, AFreshProfileAndANewPlayersGoodsAreInsideEveryRange) {
    appfw::SettingComponent settings(std::make_unique<appfw::MemorySettingHelper>());
    SavedRecordStore::Save(settings, DataKey::UsetData, GMUserData::NewProfile(1, 100));
    SavedRecordStore::Save(settings, DataKey::GoodsData, GoodsCounts::Starting());
    test::LogRecorder log;
    EXPECT_EQ(Reloaded<GMUserData>(settings, DataKey::UsetData), MapperJsonHelper::ToJson(GMUserData::NewProfile(1, 100)));
    Reloaded<GoodsCounts>(settings, DataKey::GoodsData);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace qk::main
