// The registered components the statistics store and the task systems read (settings, events, data
// tables with rows a test adds), and the singleton state they touch, reset when the fixture ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/DataTableExtension.h"
#include "game/data/tables/QKPlayerDataInfo.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/progression/ChallengeManager.h"
#include "game/progression/PlayerService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/startup/ServiceLinks.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main::testing {

// This fixture gives the statistics and task code an in-memory world to run in. SetUp points the
// GameEntryBase pointers at the fixture's own components, links the services and creates two empty
// tables; a test then adds the rows it needs as tab-separated text, parsed by the real row types.
// Rows can be added only after SetUp, since the table pointers are null until then. Stored and
// Store reach the settings text directly, so tests can compare or plant exact JSON.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Event = &m_Events;
        LinkServices();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a row
        // type unregistered.
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKPlayerDataInfo"));
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKTaskSystemInfo"));
        m_Statistics = m_Tables.CreateDataTable<QKPlayerDataInfo>();
        m_Tasks = m_Tables.CreateDataTable<QKTaskSystemInfo>();
    }
    // TearDown runs before the fixture's members are destroyed, so the global pointers are cleared
    // while the components still exist.
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    void AddStatisticsRow(int id, int dataType, int saveType, int resetType = 0) {
        // AddStatisticsRow(12, 12, 1) builds the cells 12, counter, 12, 1, 0 behind a leading tab,
        // which leaves the first column empty.
        AddRow(*m_Statistics, "\t" + std::to_string(id) + "\tcounter\t" + std::to_string(dataType) + "\t" +
                                  std::to_string(saveType) + "\t" + std::to_string(resetType));
    }
    // A challenge level: row id, chain, statistics row, target, pop-up rule; system type 1 and no reward
    // unless given.
    void AddTaskRow(int id, int taskType, int playerDataId, int target, int popup, int systemType = 1,
                    const std::string& reward = "[]") {
        // The cells follow the column order, not the parameter order: the reward comes before the
        // system type, and the pop-up rule is second to last.
        AddRow(*m_Tasks, "\t" + std::to_string(id) + "\t" + std::to_string(taskType) + "\tlevel\t" +
                             std::to_string(playerDataId) + "\t0\t7201\t" + std::to_string(target) + "\t" + reward + "\t" +
                             std::to_string(systemType) + "\t0\t0\tfalse\tfalse\tfalse\t0\t0\t\t" +
                             std::to_string(popup) + "\t1");
    }

    std::string Stored(std::string_view key) const { return m_Settings.GetString(key); }
    void Store(std::string_view key, std::string_view text) { m_Settings.SetString(key, text); }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::EventComponent m_Events;
    // Members are constructed in declaration order, so m_Events has to stay above this line.
    appfw::DataTableComponent m_Tables{m_Events};
    test::LogRecorder m_Log;

    template <class Row>
    static void AddRow(appfw::DataTable<Row>& table, const std::string& line) {
        // An assertion that fails here returns from AddRow only; the calling test is marked failed
        // but goes on.
        auto row = std::make_unique<Row>();
        ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
        ASSERT_TRUE(table.AddDataRow(std::move(row)));
    }

private:

    appfw::DataTable<QKPlayerDataInfo>* m_Statistics = nullptr;
    appfw::DataTable<QKTaskSystemInfo>* m_Tasks = nullptr;
};

}  // namespace qk::main::testing
