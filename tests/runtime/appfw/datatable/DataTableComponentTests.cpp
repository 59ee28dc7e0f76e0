// Data tables: both file forms, lookups in file order, the failures that fail a whole table (bad row,
// repeated Id, bad record), the row-type registry, and the reports with the requester's user data.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/appfw/datatable/BinaryReader.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventComponent.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Text cells: marker, Id, description, Name, Score. Binary: Id, Name, Score.
class TestRow final : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int Score() const { return m_Score; }

    // Splits at tabs, so n tabs give n + 1 cells and the empty marker before the first tab is cell
    // 0. A row "\t1\ta\tFood" has only four cells and is refused.
    bool ParseDataRow(std::string_view text, UserData) override {
        std::vector<std::string_view> cells;
        for (std::size_t start = 0;;) {
            const std::size_t tab = text.find('\t', start);
            cells.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (cells.size() < 5) return false;
        m_Name = std::string(cells[3]);
        return ParseInt(cells[1], m_Id) && ParseInt(cells[4], m_Score);
    }
    // The reads share one cursor, so their order is the record layout. The first failed read ends
    // the chain, and fields read before it keep their new values.
    bool ParseDataRow(std::span<const std::uint8_t> bytes, UserData) override {
        BinaryReader reader(bytes);
        return reader.Read7BitEncodedInt32(m_Id) && reader.ReadString(m_Name) && reader.Read7BitEncodedInt32(m_Score);
    }

private:
    static bool ParseInt(std::string_view cell, int& value) {
        // std::stoi throws on an empty string, so an empty cell is turned into a failed row first.
        if (cell.empty()) return false;
        value = std::stoi(std::string(cell));
        return true;
    }
    int m_Id = 0;
    std::string m_Name;
    int m_Score = 0;
};

// Writes the low seven bits first and sets the high bit on each byte that has a successor: 300
// becomes AC 02. A negative id cast to unsigned takes five bytes.
std::string Encode7Bit(std::uint32_t value) {
    std::string bytes;
    while (value >= 0x80) {
        bytes += static_cast<char>(value | 0x80);
        value >>= 7;
    }
    bytes += static_cast<char>(value);
    return bytes;
}
// The length prefix does not count itself: id 1, "Food" and score 2 make 1 + 5 + 1 = 7 bytes, so
// the record starts with 07.
std::string BinaryRecord(int id, const std::string& name, int score) {
    const std::string record = Encode7Bit(static_cast<std::uint32_t>(id)) + Encode7Bit(name.size()) + name +
                               Encode7Bit(static_cast<std::uint32_t>(score));
    return Encode7Bit(record.size()) + record;
}

// Mixes header lines, a blank line and both line ends, yet must give just three rows. The ids are
// out of order so that file order can be told from sorted order.
const char* const kTextTable =
    "#\tId\t\tName\tScore\r\n"
    "#\tint\t\tstring\tint\r\n"
    "\t3\tthird\tCoin\t10\r\n"
    "\r\n"
    "\t1\tfirst\tFood\t2\n"
    "\t2\tsecond\tSkill\t10";  // last line without a line end

class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Tables.RegisterDataRowType<TestRow>("QK.Main.QKTestInfo"));
        // A missing asset is answered at once, while a found one waits in m_Pending until the test
        // runs it, which lets a test act between request and reply. The content is captured by
        // copy, and a second read replaces the waiting one.
        m_Tables.SetAssetReader([this](const std::string& name, AssetReadCallback done) {
            auto it = m_Assets.find(name);
            if (it == m_Assets.end()) return done({false, {}, "asset '" + name + "' not found"});
            m_Pending = [done, content = it->second] { done({true, content, {}}); };
        });
        // Load passes the fixture as user data, so " mine" proves that the requester's pointer
        // came back unchanged.
        m_Events.Subscribe(LoadDataTableSuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
            m_Reports.push_back("ok " + args.DataTableAssetName + (args.UserData == this ? " mine" : " other"));
        });
        m_Events.Subscribe(LoadDataTableFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& args = static_cast<const LoadDataTableFailureEventArgs&>(e);
            m_Reports.push_back("failed " + args.DataTableAssetName + ": " + args.ErrorMessage);
        });
    }
    // Creates the table, reads the asset (missing without content), lets the read complete and the
    // reports arrive.
    DataTable<TestRow>* Load(const std::string& assetName, std::optional<std::string> content) {
        if (content) m_Assets[assetName] = *content;
        // Without this reset, a read of a missing asset, which sets no new callback, would run the
        // previous load's reply again.
        m_Pending = nullptr;
        // Creation gives null while a table of this type and name exists, and the next line
        // dereferences the result, so callers destroy the old table before they load again.
        DataTable<TestRow>* table = m_Tables.CreateDataTable<TestRow>();
        m_Tables.ReadData(*table, assetName, this);
        if (m_Pending) m_Pending();
        // Reports reach the subscribers only when the event component is updated.
        m_Events.Update();
        return table;
    }
    static std::vector<int> Ids(const std::vector<const TestRow*>& rows) {
        std::vector<int> ids;
        for (const TestRow* row : rows) ids.push_back(row->Id());
        return ids;
    }

    // Must stay declared before m_Tables, which takes a reference to it during construction.
    EventComponent m_Events;
    DataTableComponent m_Tables{m_Events};
    std::map<std::string, std::string> m_Assets;
    std::function<void()> m_Pending;
    std::vector<std::string> m_Reports;
    testing::LogCapture m_Log;
};

TEST_F(DataTableTest, BothFormsLoadTheRowsInFileOrder) {
    const std::string binary = BinaryRecord(3, "Coin", 10) + BinaryRecord(1, "Food", 2) + BinaryRecord(2, "Skill", 10);
    struct Case {
        const char* assetName;
        std::string content;
    };
    const Case cases[] = {
        {"Assets/GameMain/QKResources/DataTables/Txt/TestInfo.txt", kTextTable},
        {"Assets/GameMain/QKResources/DataTables/Bytes/TestInfo.bytes", binary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assetName);
        // Both cases use the same unnamed table, so the one from the previous pass has to go
        // first.
        m_Tables.DestroyDataTable<TestRow>();
        m_Reports.clear();
        DataTable<TestRow>* table = Load(c.assetName, c.content);
        EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok " + std::string(c.assetName) + " mine"}));
        EXPECT_EQ(table->Count(), 3);
        EXPECT_EQ(Ids(table->GetAllDataRows()), (std::vector<int>{3, 1, 2}));
        ASSERT_NE(table->GetDataRow(2), nullptr);
        EXPECT_EQ(table->GetDataRow(2)->Name(), "Skill");
        EXPECT_EQ(table->GetDataRow(4), nullptr);
        EXPECT_TRUE(table->HasDataRow(1));
        const auto tens = [](const TestRow& row) { return row.Score() == 10; };
        EXPECT_EQ(Ids(table->GetDataRows(tens)), (std::vector<int>{3, 2}));
        EXPECT_EQ(table->GetDataRow(tens)->Id(), 3);
        // This overload appends: the row with id 1 put in beforehand stays in front of the matches
        // 3 and 2.
        std::vector<const TestRow*> appended{table->GetDataRow(1)};
        table->GetDataRows(tens, appended);
        EXPECT_EQ(Ids(appended), (std::vector<int>{1, 3, 2}));
    }
}

TEST_F(DataTableTest, BadContentFailsTheWholeTable) {
    struct Case {
        const char* name;
        const char* assetName;
        std::optional<std::string> content;
        const char* errorPart;
    };
    // In "record past the end" a good first record is followed by a length of 9 with one byte
    // left. In "row reads past its record" the length 2 is right, but the name claims 5 bytes
    // after the id has used one of the two.
    const Case cases[] = {
        {"repeated id", "T.txt", "\t1\ta\tFood\t2\n\t1\tb\tCoin\t3", "already has a row with id 1"},
        {"missing cell", "T.txt", "\t1\ta\tFood", "(line 1)"},
        {"record past the end", "T.bytes", BinaryRecord(1, "Food", 2) + "\x09\x01", "bad record length at record 2"},
        {"row reads past its record", "T.bytes", "\x02\x01\x05", "(record 1)"},
        {"asset missing", "Missing.txt", std::nullopt, "asset 'Missing.txt' not found"},
        {"empty text file", "T.txt", "", "is an empty file"},
        {"empty binary file", "T.bytes", "", "is an empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Tables.DestroyDataTable<TestRow>();
        m_Reports.clear();
        Load(c.assetName, c.content);
        ASSERT_EQ(m_Reports.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(m_Reports[0].rfind("failed " + std::string(c.assetName), 0), 0u) << m_Reports[0];
        EXPECT_NE(m_Reports[0].find(c.errorPart), std::string::npos) << m_Reports[0];
    }
}

TEST_F(DataTableTest, RegistryAndTableLifetime) {
    EXPECT_FALSE(m_Tables.RegisterDataRowType<TestRow>("QK.Main.QKOther"));  // type registered already
    EXPECT_TRUE(m_Tables.HasDataRowType("QK.Main.QKTestInfo"));
    EXPECT_EQ(m_Tables.CreateDataTable("QK.Main.QKMissing"), nullptr);
    DataTableBase* main = m_Tables.CreateDataTable("QK.Main.QKTestInfo");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(m_Tables.GetDataTable<TestRow>(), main);
    EXPECT_EQ(m_Tables.CreateDataTable<TestRow>(), nullptr);  // exists already
    DataTable<TestRow>* variant = m_Tables.CreateDataTable<TestRow>("Hard");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->FullName(), "QK.Main.QKTestInfo.Hard");
    EXPECT_EQ(m_Tables.Count(), 2);
    // One error for each refused call above: the second registration, the unknown type name and
    // the repeated creation.
    EXPECT_EQ(m_Log.Errors().size(), 3u);

    m_Assets["Late.txt"] = kTextTable;
    m_Tables.ReadData(*variant, "Late.txt", this);
    // The read is still waiting here, and variant must not be used after this call. The late reply
    // has to end as a failure report instead of filling a table that is gone.
    EXPECT_TRUE(m_Tables.DestroyDataTable<TestRow>("Hard"));
    m_Pending();
    m_Events.Update();
    ASSERT_EQ(m_Reports.size(), 1u);
    EXPECT_NE(m_Reports[0].find("was destroyed before"), std::string::npos);
}

TEST_F(DataTableTest, MissingConditionIsAnError) {
    DataTable<TestRow>* table = Load("T.txt", kTextTable);
    EXPECT_TRUE(table->GetDataRows(nullptr).empty());
    EXPECT_EQ(table->GetDataRow(DataTable<TestRow>::Condition()), nullptr);
    // One error for each of the two empty conditions; loading the table adds none.
    EXPECT_EQ(m_Log.Errors().size(), 2u);
}

TEST(BinaryReader, SevenBitIntegersStringsAndFloats) {
    struct Case {
        std::string bytes;
        std::optional<std::int32_t> value;
    };
    // AC 02 decodes as 44 + (2 << 7) = 300. Four bytes carry 28 bits and the fifth the last four,
    // so FF FF FF FF 0F fills all 32 and reads as -1.
    const Case ints[] = {
        {std::string("\0", 1), 0},
        {"\xAC\x02", 300},
        {std::string("\xFF\xFF\xFF\xFF\x0F"), -1},
        {std::string("\xFF\xFF\xFF\xFF\x8F\x01"), std::nullopt},  // a sixth byte would follow
        {"\x80", std::nullopt},                                   // truncated
    };
    for (const Case& c : ints) {
        BinaryReader reader({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
        std::int32_t value = 0;
        EXPECT_EQ(reader.Read7BitEncodedInt32(value), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(value, *c.value);
        }
        else EXPECT_EQ(reader.Position(), 0u);
    }
    // The literal is split after \x02 because a and b are hex digits and would join the escape.
    // The explicit size 8 keeps the zero bytes; 00 00 00 3F is 0.5 as a little-endian float, and
    // 07 shows that a nonzero byte other than 1 reads as true.
    const std::string bytes = std::string("\x02" "ab" "\x00\x00\x00\x3F" "\x07", 8) + std::string("\x05" "x", 2);
    BinaryReader reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    std::string text;
    float half = 0;
    bool flag = false;
    EXPECT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(reader.ReadFloat(half));
    EXPECT_FLOAT_EQ(half, 0.5f);
    EXPECT_TRUE(reader.ReadBool(flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(reader.ReadString(text));  // says 5 bytes, has 1
    // Eight of the ten bytes are used up; the failed string read also gave back its length byte,
    // so two remain.
    EXPECT_EQ(reader.Remaining(), 2u);
}

}  // namespace
}  // namespace appfw
