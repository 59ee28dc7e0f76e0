// The data check: every shipped table loads in both forms (the text in the repository and the binary
// the build makes) with the same rows, the text headers match the row classes, and the data rules hold.
#include <gtest/gtest.h>

#include "framework/core/AssetUtility.h"
#include "framework/datatable/TableConversion.h"
#include "game/data/DataRowTypes.h"
#include "tests/game/data/DataRules.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace qk::main::testing {
namespace {

// Puts one entry on each line, so a failure report lists the entries below one another; an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The std::equal form with both ends given also compares lengths, so a list that is a prefix of
// the other counts as different. Floats are compared with == and no tolerance: both forms have to
// give exactly the same number, not merely a close one.
bool SameValues(const ConstRowSlots& a, const ConstRowSlots& b) {
    const auto same = [](auto x, auto y) { return std::equal(x.begin(), x.end(), y.begin(), y.end()); };
    return a.Id == b.Id && same(a.Ints, b.Ints) && same(a.Floats, b.Floats) && same(a.Bools, b.Bools) &&
           same(a.Strings, b.Strings) && same(a.StringArrays, b.StringArrays) && same(a.IntArrays, b.IntArrays);
}

// The first line whose row differs between the two loads of one row class, or none.
template <class Row>
void CompareForms(const ShippedTables& text, const ShippedTables& binary, std::vector<std::string>& differences) {
    // Rows are paired by position and not looked up by Id, so the two forms must also agree on the
    // order of the rows.
    const auto textRows = text.Rows<Row>();
    const auto binaryRows = binary.Rows<Row>();
    // The loop below indexes both lists with the text's count, so unequal counts have to end the
    // comparison here.
    if (textRows.size() != binaryRows.size()) {
        differences.push_back(std::string(Row::Schema.Name) + ": the forms have different row counts");
        return;
    }
    for (std::size_t i = 0; i < textRows.size(); ++i) {
        if (!SameValues(textRows[i]->Values(), binaryRows[i]->Values())) {
            differences.push_back(std::string(Row::Schema.Name) + " row " + std::to_string(textRows[i]->Id()) +
                                  ": the binary form differs from the text");
            // One line per table is enough: a shifted or stale table would otherwise repeat the
            // same message for row after row.
            return;
        }
    }
}

// The unnamed last parameter carries no data; it lets the compiler deduce Rows. The fold over the
// comma operator then runs CompareForms once per row class, in list order, all adding to the same
// vector.
template <class... Rows>
std::vector<std::string> CompareAllForms(const ShippedTables& text, const ShippedTables& binary,
                                         DataRowTypeList<Rows...>) {
    std::vector<std::string> differences;
    (CompareForms<Rows>(text, binary, differences), ...);
    return differences;
}

// Empty cells are kept, because columns are found by position: "a", tab, tab, "b" gives "a", "",
// "b". The result has at least one cell, as an empty line gives a single empty one.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    // The loop has no condition of its own; it ends in the return below, once no further tab is
    // found and the rest of the line has been taken as the last cell.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// Loads both forms once for the whole suite. GoogleTest makes a new fixture object for each test,
// so the tables are static members, and the tests only read them.
class DataCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        appfw::testing::LogCapture log;  // row failures are logged; the failure reports name the table
        s_Text = std::make_unique<ShippedTables>(QKLoadType::Text);
        s_Binary = std::make_unique<ShippedTables>(QKLoadType::Bytes);
        // The messages are taken while the capture still exists, since it ends with this function,
        // and are kept for the load test to print.
        s_LoadErrors = log.Errors();
    }
    // Frees the tables when the suite ends instead of leaving them to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() {
        s_Text.reset();
        s_Binary.reset();
    }

    // Runs one area's rules on the text form only. The binary form needs no second run, because
    // EveryTableLoadsInBothForms compares its rows with the text's. The findings are collected
    // first and printed together, so one run shows all the bad rows of the area.
    template <class Check>
    static void ExpectNoFindings(Check check) {
        Findings findings;
        check(*s_Text, findings);
        EXPECT_TRUE(findings.Lines().empty()) << findings.Text();
    }

    static std::unique_ptr<ShippedTables> s_Text;
    static std::unique_ptr<ShippedTables> s_Binary;
    static std::vector<std::string> s_LoadErrors;
};
std::unique_ptr<ShippedTables> DataCheck::s_Text;
std::unique_ptr<ShippedTables> DataCheck::s_Binary;
std::vector<std::string> DataCheck::s_LoadErrors;

TEST_F(DataCheck, EveryTableLoadsInBothForms) {
    // An ASSERT, so that a missing asset folder gives this one message and not a failure for each
    // table.
    ASSERT_FALSE(AssetRoot().empty()) << "SNAKE_ASSETS names the build's asset folder";
    EXPECT_TRUE(s_Text->AllLoaded()) << Joined(s_Text->Failures()) << Joined(s_LoadErrors);
    EXPECT_TRUE(s_Binary->AllLoaded()) << Joined(s_Binary->Failures()) << Joined(s_LoadErrors);
    // The DataRowTypes value is passed only for its type, which names the row classes to compare.
    const std::vector<std::string> differences = CompareAllForms(*s_Text, *s_Binary, DataRowTypes{});
    EXPECT_TRUE(differences.empty()) << Joined(differences);
}

// The two '#' lines of a text file name and type the columns where the row class reads them, and
// mark every other cell after the Id as unread.
TEST_F(DataCheck, TextHeadersMatchTheRowClasses) {
    for (const TableSchemaView& schema : DataTableSchemas) {
        std::string text;
        ASSERT_TRUE(ReadAssetFile(AssetUtility::GetDataTableAsset(schema.Name, QKLoadType::Text), text)) << schema.Name;
        const std::size_t firstEnd = text.find('\n');
        const auto names = SplitCells(std::string_view(text).substr(0, firstEnd));
        // The second line lies between the first two line ends. With these at 10 and 25 it starts
        // at 11 and is 25 - 10 - 1 = 14 characters long.
        const auto types =
            SplitCells(std::string_view(text).substr(firstEnd + 1, text.find('\n', firstEnd + 1) - firstEnd - 1));
        // Must stop the test on failure: more cells than LastCell makes LastCell a valid index for
        // the lookups by column below.
        ASSERT_GT(names.size(), static_cast<std::size_t>(schema.LastCell)) << schema.Name << ": header cells";
        // Equal lengths let the last loop walk types and expected, which has the size of names,
        // with one index.
        ASSERT_EQ(types.size(), names.size()) << schema.Name << ": type cells";
        // Checks three cells in one comparison: the "#" mark, the name "Id" and the type "int",
        // joined to "#Idint".
        EXPECT_EQ(names[0] + names[kIdCell] + types[kIdCell], "#Idint") << schema.Name;
        // All cells start as unread and the schema's columns then overwrite theirs, so a type left
        // on a column that the row class does not read shows up as a difference.
        std::vector<std::string> expected(names.size(), std::string(kUnreadCellTag));
        for (const ColumnInfo& column : schema.Columns) {
            EXPECT_EQ(names[column.Cell], column.Name) << schema.Name << " cell " << column.Cell;
            expected[column.Cell] = ColumnTypeTag(column.Type);
        }
        // Starts after the Id, whose type was checked above and which still holds the unread tag
        // in expected.
        for (std::size_t cell = kIdCell + 1; cell < types.size(); ++cell) {
            EXPECT_EQ(types[cell], expected[cell]) << schema.Name << " cell " << cell;
        }
    }
}

// What the build tool writes is what converting the repository's text gives, and dumping it back
// to text and converting again gives the same bytes.
TEST_F(DataCheck, BinaryTablesRoundTrip) {
    for (const TableSchemaView& schema : DataTableSchemas) {
        std::string text;
        std::string shipped;
        ASSERT_TRUE(ReadAssetFile(AssetUtility::GetDataTableAsset(schema.Name, QKLoadType::Text), text)) << schema.Name;
        ASSERT_TRUE(ReadAssetFile(AssetUtility::GetDataTableAsset(schema.Name, QKLoadType::Bytes), shipped))
            << schema.Name;
        std::string bytes;
        std::string dumped;
        std::string again;
        std::string error;
        ASSERT_TRUE(ConvertTextTableToBinary(schema, text, bytes, error)) << error;
        // Only an EXPECT: a stale shipped file is reported, and the round trip below still runs,
        // because it starts from the fresh bytes and not from the shipped ones.
        EXPECT_EQ(bytes, shipped) << schema.Name << ": the build's binary table is out of date";
        ASSERT_TRUE(ConvertBinaryTableToText(schema, bytes, dumped, error)) << error;
        ASSERT_TRUE(ConvertTextTableToBinary(schema, dumped, again, error)) << error;
        // Bytes are compared with bytes; the dumped text itself is not compared with the
        // repository's text.
        EXPECT_EQ(again, bytes) << schema.Name;
    }
}

// One test per area, so a failing area is named in the test report and does not keep the others
// from running.
TEST_F(DataCheck, GoodsAndRewards) { ExpectNoFindings(CheckGoodsAndRewards); }
TEST_F(DataCheck, Battle) { ExpectNoFindings(CheckBattle); }
TEST_F(DataCheck, Looks) { ExpectNoFindings(CheckLooks); }
TEST_F(DataCheck, Progression) { ExpectNoFindings(CheckProgression); }
TEST_F(DataCheck, Event) { ExpectNoFindings(CheckEvent); }
TEST_F(DataCheck, PlatformAndScreens) { ExpectNoFindings(CheckPlatformAndScreens); }

// The table's text with one cell changed on the rows with that Id (every row for 0).
std::string EditCell(std::string_view text, int id, int cell, std::string_view value) {
    std::string edited;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack a line end; find then gives npos, and the minimum turns that into
        // the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        auto cells = SplitCells(text.substr(start, end - start));
        // Header lines, whose first cell is "#", and lines with a single cell, such as blank ones,
        // stay as they are. Cells count from 0 and the Id is cell 1; the caller must name a cell
        // that the row has.
        if (cells[0] != "#" && cells.size() > 1 && (id == 0 || cells[1] == std::to_string(id))) cells[cell] = value;
        for (std::size_t i = 0; i < cells.size(); ++i) edited += (i ? "\t" : "") + cells[i];
        edited += "\n";
        start = end + 1;
    }
    return edited;
}

// A bad edit is reported with its table, row and column.
TEST(DataCheckReports, BadEditsByTableRowAndColumn) {
    // The finding is the complete expected report, so each edit may break exactly one rule. That
    // is why the TestAIInfo case writes seven zeros and not an empty cell: the rule on the number
    // of weights stays quiet and only the sum is reported.
    const struct {
        const char* table;
        int id;
        int cell;
        const char* value;
        void (*check)(const ShippedTables&, Findings&);
        const char* finding;
    } cases[] = {
        {"SkinInfo", 3, 3, "1,99", CheckLooks, "SkinInfo row 3, IconAsset: 99 is not a SnakeBodyColorInfo Id\n"},
        {"LuckyWheelInfo", 0, 5, "0", CheckGoodsAndRewards,
         "LuckyWheelInfo: Weight1 sums to 0 over the rows: a draw would find no row\n"},
        {"RankInfo", 2, 12, "200", CheckProgression, "RankInfo row 2, StartMinScore: not below StartMaxScore\n"},
        {"TestAIInfo", 101, 5, "0,0,0,0,0,0,0", CheckBattle,
         "TestAIInfo row 101, AiTypeWeight: the weights sum to 0\n"},
    };
    for (const auto& c : cases) {
        const std::string asset = AssetUtility::GetDataTableAsset(c.table, QKLoadType::Text);
        std::string text;
        ASSERT_TRUE(ReadAssetFile(asset, text)) << asset;
        // The edited text is handed over in memory under the asset's path, to be used in place of
        // that one table.
        const ShippedTables edited(QKLoadType::Text, {{asset, EditCell(text, c.id, c.cell, c.value)}});
        // The edit must still parse; otherwise the findings would say nothing about the rule under
        // test.
        ASSERT_TRUE(edited.AllLoaded()) << Joined(edited.Failures());
        Findings findings;
        c.check(edited, findings);
        EXPECT_EQ(findings.Text(), c.finding) << c.table;
    }
}

}  // namespace
}  // namespace qk::main::testing
