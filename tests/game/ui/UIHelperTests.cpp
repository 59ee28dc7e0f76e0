// Random opponent names: drawn over the name table's rows, which are read once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/DataTableExtension.h"
#include "game/data/tables/QKNameInfo.h"
#include "game/ui/UIHelper.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "tests/support/LogRecorder.h"

namespace qk::main {
namespace {

// The helper is a process-wide instance and the tables hang on a global pointer, so tests would
// affect each other without the reset in TearDown.
class UIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::DataTable = &m_Tables;
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKNameInfo"));
        m_Names = m_Tables.CreateDataTable<QKNameInfo>();
    }
    // Runs before the members are destroyed, so the process state is reset while the tables still
    // exist.
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    void AddName(int id, const std::string& name) {
        auto row = std::make_unique<QKNameInfo>();
        // The leading tab leaves the first column empty. Id 1 with "Solo" becomes tab, 1, tab,
        // Solo, tab, 0.
        const std::string line = "\t" + std::to_string(id) + "\t" + name + "\t0";
        ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
        ASSERT_TRUE(m_Names->AddDataRow(std::move(row)));
    }

    appfw::EventComponent m_Events;
    // Takes m_Events by reference, so it must be declared after it.
    appfw::DataTableComponent m_Tables{m_Events};
    appfw::DataTable<QKNameInfo>* m_Names = nullptr;
};

TEST_F(UIHelperTest, OneRowNamesEveryOpponentAndTheTableIsReadOnce) {
    AddName(1, "Solo");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(UIHelper::Instance().GetPlayerNameWithRandom(), "Solo");
    AddName(2, "Late");
    // With even draws over both rows, thirty draws would miss "Late" about once in 2^30 runs.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(UIHelper::Instance().GetPlayerNameWithRandom(), "Solo") << "read once";
}

TEST_F(UIHelperTest, EveryRowCanBeDrawnAndAnEmptyTableGivesNoName) {
    {
        const support::LogRecorder log;
        EXPECT_EQ(UIHelper::Instance().GetPlayerNameWithRandom(), "");
        EXPECT_TRUE(log.HasError({"name table has no rows"}));
    }
    for (int id = 1; id <= 3; ++id) AddName(id, "Name" + std::to_string(id));
    std::set<std::string> drawn;
    // Two hundred draws make missing one of three names practically impossible, and the set drops
    // the repeats.
    for (int i = 0; i < 200; ++i) drawn.insert(UIHelper::Instance().GetPlayerNameWithRandom());
    EXPECT_EQ(drawn, (std::set<std::string>{"Name1", "Name2", "Name3"})) << "an empty table is asked again";
}

}  // namespace
}  // namespace qk::main
