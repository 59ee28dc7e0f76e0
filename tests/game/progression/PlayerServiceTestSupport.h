// The player service tests' world: the registry with settings in memory, small data tables of the
// kinds the service reads, and a service of the test's own.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/battle/GameService.h"
#include "game/data/DataTableExtension.h"
#include "game/data/SavedRecordStore.h"
#include "game/progression/PlayerService.h"
#include "game/startup/ServiceLinks.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main::testing {

// Food sets 0, 2 (two rows) and 4; no row of set 6.
inline constexpr const char* kFoodTable =
    "#\tId\tDesc\tAssetName\tScore\tType\n"
    "#\tint\tcomment\tstring\tint\tint\n"
    "\t1\t\tCake_A\t1\t0\n"
    "\t2\t\tFruit_A\t1\t2\n"
    "\t3\t\tFruit_B\t1\t2\n"
    "\t4\t\tXmas_A\t1\t4\n";

// Cells are separated by tabs. The lines that start with # are headings, and a data row starts
// with an empty cell, then its id and an empty comment. The sprite names carry the id, so a test
// can tell which row answered; row 1 stands first because GetMapName falls back to the first row.
inline constexpr const char* kMapTable =
    "#\tId\tDesc\tIconAsset\tGameSpriteAsset\tBGAsset\tAllowSelect\n"
    "#\tint\tcomment\tstring\tstring\tstring\tbool\n"
    "\t1\t\ticon_1\ttile_1\tbg_1\ttrue\n"
    "\t2\t\ticon_2\ttile_2\tbg_2\ttrue\n"
    "\t5\t\ticon_5\ttile_5\tbg_5\ttrue\n"
    "\t11\t\ticon_11\ttile_11\tbg_11\tfalse\n"
    "\t12\t\ticon_12\ttile_12\tbg_12\tfalse\n"
    "\t13\t\ticon_13\ttile_13\tbg_13\tfalse\n"
    "\t14\t\ticon_14\ttile_14\tbg_14\tfalse\n";

// Not in id order, so that "table order" shows.
inline constexpr const char* kPropTable =
    "#\tId\tDesc\tPropName\tAssetName\tIcon\tDuration\tScore\tLanguageId\n"
    "#\tint\tcomment\tstring\tstring\tstring\tfloat\tint\tint\n"
    "\t6\t\tMagnet\ta\tb\t8.0\t20\t1\n"
    "\t1\t\tSpeed\ta\tb\t8.0\t20\t1\n"
    "\t2\t\tVision\ta\tb\t8.0\t20\t1\n";

// Level n gives 100 + n seconds.
inline std::string CultivateTable() {
    std::string text = "#\tId\tDesc\tUpdateMethod\tCostCount\tExp\tIncrease\n#\tint\tcomment\tint\tint\tint\tint\n";
    // Level 10 is the last row, which is what the tests of the level cap rely on.
    for (int level = 1; level <= 10; ++level) {
        text += "\t" + std::to_string(level) + "\t\t0\t100\t0\t" + std::to_string(100 + level) + "\n";
    }
    return text;
}

inline std::string TaskTable(int rows) {
    std::string text =
        "#\tId\tDesc\tReward\tCommonReward\tSeniorReward\tTaskClassify\tEventId\tCount\tLanguageId\tIcon\tActivityId\n"
        "#\tint\tcomment\tstring\tstring\tstring\tint\tint\tint\tint\tstring\tint\n";
    // The rows differ only in their id, so a test can choose how many tasks there are without
    // caring about their content. With 0 rows only the headings remain.
    for (int id = 1; id <= rows; ++id) {
        text += "\t" + std::to_string(id) + "\t\t[]\t[]\t[]\t0\t1001\t5\t7101\ticon\t0\n";
    }
    return text;
}

// Tests derive from this class to get the service with its settings and tables in place. InitData
// is left to the test, so that saved records can be put into the settings before the service reads
// them.
class PlayerServiceTest : public qk::test::RegistryTest {
protected:
    void SetUp() override {
        // The base sets up the registry first; the pointers below are then aimed at this fixture's
        // own settings and tables.
        RegistryTest::SetUp();
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        m_Config.DataVersion = 4;
        // Serves table texts from the map instead of from files and calls back before it returns.
        // A name that is not in the map is reported as a failed read with a message.
        m_Tables.SetAssetReader([this](const std::string& name, appfw::AssetReadCallback done) {
            const auto it = m_TableTexts.find(name);
            if (it == m_TableTexts.end()) return done({false, {}, "no table '" + name + "'"});
            done({true, it->second, {}});
        });
        LoadTable("FoodInfo", kFoodTable);
        LoadTable("MapItemInfo", kMapTable);
        LoadTable("PropInfo", kPropTable);
        LoadTable("CultivateInfo", CultivateTable());
        LoadTable("TaskInfo", TaskTable(12));
        // The game service is a shared instance that outlives a single test, so the mode is set
        // again in case an earlier test changed it.
        GameService::Instance().SetCurrentMode(GameMode::Endless);
        LinkServices();
    }

    void LoadTable(const std::string& name, std::string text) {
        // The text has to be in the map before the load starts, since the reader looks it up
        // during the call. The key includes the .txt ending, as that is the name the reader is
        // asked for.
        m_TableTexts[name + ".txt"] = std::move(text);
        DataTableExtension::LoadDataTable(m_Tables, name, name + ".txt", nullptr);
        // Delivers the events queued by the load, so that they do not turn up later among those a
        // test is counting.
        m_Events.Update();
    }
    template <class Record>
    void Store(std::string_view key, const Record& record) {
        // Writes straight to the settings, past the service, so m_Player's own copy of the record
        // does not change.
        SavedRecordStore::Save(m_Settings, key, record);
    }
    // The record under key as the store holds it now; a default record when it does not read.
    template <class Record>
    Record Stored(std::string_view key) {
        Record record;
        SavedRecordStore::Load(m_Settings, key, record);
        return record;
    }
    // The key is spelled this way in the store; correcting it here alone would make the tests read
    // a default record.
    GMUserData StoredUser() { return Stored<GMUserData>("UsetData"); }

    qk::test::LogRecorder m_Log;
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::DataTableComponent m_Tables{m_Events};
    std::map<std::string, std::string> m_TableTexts;
    // Declared last, so it is built after the settings and tables and destroyed before them.
    PlayerService m_Player;
};

}  // namespace qk::main::testing
