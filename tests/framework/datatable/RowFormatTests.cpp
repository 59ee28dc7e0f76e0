// Rows of a schema in both forms: text lines (quotes, extra and missing cells, bad values), whole text
// files (comments, blank lines, CR LF, a byte-order mark, repeated Ids), the binary encodings and
// records (truncated, hostile lengths, a 6-byte integer), and the text -> binary -> text round trip.
#include <gtest/gtest.h>

#include <optional>

#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/QKDataRow.h"
#include "framework/datatable/TableConversion.h"
#include "runtime/appfw/datatable/DataTable.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace qk {
namespace {

// Text cells: 0 marker, 1 Id, 2 description, then Name .. Values in cells 3 to 8.
constexpr auto kTestSchema = MakeSchema("TestInfo", {
    {"Name", ColumnType::String},
    {"Count", ColumnType::Int},
    {"Scale", ColumnType::Float},
    {"Enabled", ColumnType::Bool},
    {"Tags", ColumnType::StringArray},
    {"Values", ColumnType::IntArray},
});

// Gives the schema's columns typed accessors, each looked up by column name; the getter used (Int,
// Float and so on) has to agree with the type declared for that column. Id() is inherited, since
// the Id is not listed among the schema's columns.
class TestRow final : public QKDataRow<kTestSchema> {
public:
    const std::string& Name() const { return String<"Name">(); }
    int Count() const { return Int<"Count">(); }
    float Scale() const { return Float<"Scale">(); }
    bool Enabled() const { return Bool<"Enabled">(); }
    const std::vector<std::string>& Tags() const { return StringArray<"Tags">(); }
    const std::vector<int>& Values() const { return IntArray<"Values">(); }
};

// Fields stand in column order with the Id first, so a braced list reads like the row it
// describes.
struct Expected {
    int Id;
    std::string Name;
    int Count;
    float Scale;
    bool Enabled;
    std::vector<std::string> Tags;
    std::vector<int> Values;
};

// Uses EXPECT throughout, so one bad row reports all its differing columns at once. Scale is
// compared exactly, which works because the rows use values such as 0.5 and 15 that a float holds
// without rounding.
void ExpectRow(const TestRow& row, const Expected& expected, const std::string& label) {
    EXPECT_EQ(row.Id(), expected.Id) << label;
    EXPECT_EQ(row.Name(), expected.Name) << label;
    EXPECT_EQ(row.Count(), expected.Count) << label;
    EXPECT_EQ(row.Scale(), expected.Scale) << label;
    EXPECT_EQ(row.Enabled(), expected.Enabled) << label;
    EXPECT_EQ(row.Tags(), expected.Tags) << label;
    EXPECT_EQ(row.Values(), expected.Values) << label;
}

// Takes ints so that values above 0x7F can be listed without a narrowing error, and appends them
// one by one so that zero bytes are kept; a plain C string would end at the first of them.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Only a view of the string's memory: the string must outlive the span and stay unchanged while it
// is used.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// One binary record of the test schema, its strings given in their text form.
std::string Record(int id, std::string_view name, int count, float scale, bool enabled, std::string_view tags,
                   std::string_view values) {
    // A record carries no names or type marks, so the writes below must follow the schema's order.
    // Record(1, "", 0, 0, false, "", "4") puts the Id at byte 0, the name's length at 1, the count
    // at 2, the float at 3 to 6, the boolean at 7, the empty tags at 8, and the length and text of
    // "4" at 9 and 10.
    std::string record;
    BinaryWriter writer(record);
    writer.Write7BitEncodedInt32(id);
    writer.WriteString(name);
    writer.Write7BitEncodedInt32(count);
    writer.WriteFloat(scale);
    writer.WriteBool(enabled);
    writer.WriteString(tags);
    writer.WriteString(values);
    return record;
}

TEST(RowFormat, TextLines) {
    // The leading tab makes cell 0 empty, so a complete line has nine cells, 0 to 8. A tenth is
    // ignored, but eight are too few. The cell "" in quotes trims to nothing and so yields one
    // empty tag, whereas an empty integer array fails.
    const struct {
        const char* label;
        std::string line;
        std::optional<Expected> row;  // none: the line fails
    } cases[] = {
        {"every type", "\t7\tdesc\tSnake_01\t3\t0.5\ttrue\ta||b\t1,2|3",
         Expected{7, "Snake_01", 3, 0.5f, true, {"a", "", "b"}, {1, 2, 3}}},
        {"quoted cells", "\t\"7\"\t\t\"Snake_01\"\t\"3\"\t0.5\tTRUE\t\"\"\t\"4\"",
         Expected{7, "Snake_01", 3, 0.5f, true, {""}, {4}}},
        {"one cell more", "\t1\t\tx\t0\t1\tfalse\tt\t1\textra", Expected{1, "x", 0, 1.0f, false, {"t"}, {1}}},
        {"digit-group comma in a float", "\t1\t\tx\t0\t1,5\tfalse\tt\t1",
         Expected{1, "x", 0, 15.0f, false, {"t"}, {1}}},
        {"one cell fewer", "\t1\t\tx\t0\t1\tfalse\tt", std::nullopt},
        {"boolean 1", "\t1\t\tx\t0\t1\t1\tt\t1", std::nullopt},
        {"empty integer array", "\t1\t\tx\t0\t1\ttrue\tt\t", std::nullopt},
        {"empty integer-array piece", "\t1\t\tx\t0\t1\ttrue\tt\t1,,2", std::nullopt},
        {"Id with a decimal point", "\t1.0\t\tx\t0\t1\ttrue\tt\t1", std::nullopt},
        {"float with an exponent", "\t1\t\tx\t0\t1e2\ttrue\tt\t1", std::nullopt},
    };
    for (const auto& c : cases) {
        // A new capture for each case, in place before the parse, so the count below covers this
        // line's errors alone.
        appfw::testing::LogCapture log;
        TestRow row;
        // The explicit string_view selects the text form of ParseDataRow; the binary form takes a
        // span of bytes.
        EXPECT_EQ(row.ParseDataRow(std::string_view(c.line), nullptr), c.row.has_value()) << c.label;
        if (c.row) {
            ExpectRow(row, *c.row, c.label);
        } else {
            // Exactly one error is expected per refused line. ASSERT is needed because the next
            // check indexes the first entry.
            ASSERT_EQ(log.Errors().size(), 1u) << c.label;
            EXPECT_NE(log.Errors()[0].find("QKTestInfo: "), std::string::npos) << log.Errors()[0];
        }
    }
}

TEST(RowFormat, FailureNamesColumnAndCell) {
    appfw::testing::LogCapture log;
    TestRow row;
    EXPECT_FALSE(row.ParseDataRow(std::string_view("\t1\t\tx\tmany\t1\ttrue\tt\t1"), nullptr));
    ASSERT_EQ(log.Errors().size(), 1u);
    // The cell number counts from the start of the line, not from the schema: Count is the second
    // column, after the marker, Id and description, hence cell 4.
    EXPECT_EQ(log.Errors()[0], "QKTestInfo: column 'Count' (cell 4): 'many' is not a valid integer");
}

TEST(RowFormat, BinaryEncodings) {
    // Seven bits per byte, lowest first, with the high bit set when another byte follows. 300 is 2
    // * 128 + 44, so 44 with the high bit gives 0xAC, then 0x02. -1 is written as 32 one bits:
    // four full groups and the last four bits, 0x0F. 127 and 128 sit on either side of the step to
    // two bytes.
    const struct {
        int value;
        std::string bytes;
    } integers[] = {
        {0, Bytes({0x00})},   {300, Bytes({0xAC, 0x02})}, {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {127, Bytes({0x7F})}, {128, Bytes({0x80, 0x01})},
    };
    for (const auto& c : integers) {
        std::string bytes;
        BinaryWriter(bytes).Write7BitEncodedInt32(c.value);
        EXPECT_EQ(bytes, c.bytes) << c.value;
    }
    std::string bytes;
    BinaryWriter writer(bytes);
    writer.WriteString("ab");
    writer.WriteFloat(1.0f);
    writer.WriteBool(true);
    // The string is preceded by its byte length, 2. The float 1.0 has the bits 0x3F800000 and is
    // stored lowest byte first.
    EXPECT_EQ(bytes, Bytes({0x02, 'a', 'b', 0x00, 0x00, 0x80, 0x3F, 0x01}));
}

TEST(RowFormat, BinaryRecords) {
    // The Id -1 takes five bytes, which is why the six-byte case below can swap it out with
    // substr(5).
    const std::string good = Record(-1, "ab", 300, 0.5f, true, "a||b", "1,2|3");
    const Expected goodRow{-1, "ab", 300, 0.5f, true, {"a", "", "b"}, {1, 2, 3}};
    // Lengths are checked against the bytes left: 0x7F claims 127 where one follows, and the
    // five-byte length decodes to -1, which must be refused before it is used as a size. The
    // boolean case overwrites byte 7, the place of Enabled when the name is empty. Bytes after the
    // last column are tolerated, a missing one is not.
    const struct {
        const char* label;
        std::string record;
        std::optional<Expected> row;
    } cases[] = {
        {"every type", good, goodRow},
        {"unread bytes after the last column", good + Bytes({0x01, 0x02}), goodRow},
        {"any non-zero byte is true", Record(1, "", 0, 0, false, "", "4").replace(7, 1, Bytes({0x07})),
         Expected{1, "", 0, 0, true, {""}, {4}}},
        {"truncated by one byte", good.substr(0, good.size() - 1), std::nullopt},
        {"empty", "", std::nullopt},
        {"Id of six bytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + good.substr(5), std::nullopt},
        {"string longer than the record", Bytes({0x01, 0x7F, 'a'}), std::nullopt},
        {"string of a negative length", Bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}), std::nullopt},
        {"bad integer-array text", Record(1, "", 0, 0, false, "", "1.5"), std::nullopt},
    };
    for (const auto& c : cases) {
        appfw::testing::LogCapture log;
        TestRow row;
        EXPECT_EQ(row.ParseDataRow(AsBytes(c.record), nullptr), c.row.has_value()) << c.label;
        if (c.row) {
            ExpectRow(row, *c.row, c.label);
        } else {
            EXPECT_EQ(log.Errors().size(), 1u) << c.label;
        }
    }
}

// The framework's framing of a whole file, as the row classes meet it.
TEST(RowFormat, TextFiles) {
    // The expected Ids are in file order, 3, 1, 2, not sorted. The byte-order mark must be removed
    // before the line is judged, or its '#' would no longer come first and the comment would be
    // read as a row. One bad or repeated row fails the whole table, even after good ones.
    const struct {
        const char* label;
        std::string file;
        std::optional<std::vector<int>> ids;  // none: the table fails
    } cases[] = {
        {"comments, blank lines, CR LF, no end of line",
         "#\tId\t\tName\r\n"
         "#\tint\r\n"
         "\t3\t\tc\t0\t1\ttrue\tt\t1\r\n"
         "\r\n\n"
         "\t1\t\ta\t0\t1\ttrue\tt\t1\n"
         "\t2\t\tb\t0\t1\ttrue\tt\t1",
         std::vector<int>{3, 1, 2}},
        {"byte-order mark before a comment", "\xEF\xBB\xBF#\tId\n\t5\t\te\t0\t1\ttrue\tt\t1\n", std::vector<int>{5}},
        {"repeated Id", "\t1\t\ta\t0\t1\ttrue\tt\t1\n\t1\t\tb\t0\t1\ttrue\tt\t1\n", std::nullopt},
        {"bad row after good ones", "\t1\t\ta\t0\t1\ttrue\tt\t1\n\t2\t\tb\t0\t1\tyes\tt\t1\n", std::nullopt},
    };
    for (const auto& c : cases) {
        appfw::testing::LogCapture log;
        // A new table per case keeps the Ids of earlier cases from counting as repeats.
        appfw::DataTable<TestRow> table("QK.Main.QKTestInfo", "");
        std::string error;
        EXPECT_EQ(table.ParseData(c.file, false, nullptr, error), c.ids.has_value()) << c.label << ": " << error;
        if (!c.ids) continue;
        std::vector<int> ids;
        for (const TestRow* row : table.GetAllDataRows()) ids.push_back(row->Id());
        EXPECT_EQ(ids, *c.ids) << c.label;
    }
}

TEST(RowFormat, BinaryFiles) {
    std::string file;
    for (const int id : {4, 2}) {
        // Built apart from the file because its length has to be written in front of it; here that
        // is 15 bytes, so a single length byte.
        const std::string record = Record(id, "n", id, 1.5f, false, "x|y", "7");
        BinaryWriter(file).Write7BitEncodedInt32(static_cast<int>(record.size()));
        file += record;
    }
    // Framing errors fail the load as bad rows do: the third case adds a length of 127 with one
    // byte behind it, and the last repeats both Ids.
    const struct {
        const char* label;
        std::string file;
        bool loads;
    } cases[] = {
        {"two records", file, true},
        {"last record cut short", file.substr(0, file.size() - 2), false},
        {"record length past the end", file + Bytes({0x7F, 0x01}), false},
        {"record length of six bytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), false},
        {"repeated Id", file + file, false},
    };
    for (const auto& c : cases) {
        appfw::testing::LogCapture log;
        appfw::DataTable<TestRow> table("QK.Main.QKTestInfo", "");
        std::string error;
        EXPECT_EQ(table.ParseData(c.file, true, nullptr, error), c.loads) << c.label << ": " << error;
        // Index 1 is the second record in the file, Id 2, although it is the smaller Id.
        if (c.loads) ExpectRow(*table.GetAllDataRows()[1], {2, "n", 2, 1.5f, false, {"x", "y"}, {7}}, c.label);
    }
}

TEST(TableConversion, TextToBinaryToText) {
    // Chosen so that the dump differs from the input: quotes, a description, upper-case TRUE, a
    // digit-group comma and an extra cell do not survive the conversion.
    const std::string text =
        "#\tId\t\tName\n"
        "\t1\tfirst\t\"Snake_01\"\t-3\t0.1\tTRUE\ta||b\t1,2|3.0\n"
        "\t-7\t\t\t2147483647\t1,5\tfalse\t\t-1\textra\n";
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ConvertTextTableToBinary(kTestSchema.View(), text, bytes, error)) << error;
    std::string dumped;
    ASSERT_TRUE(ConvertBinaryTableToText(kTestSchema.View(), bytes, dumped, error)) << error;
    // The heading lines come from the schema, not from the source text. "1,5" returns as 15, while
    // "3.0" keeps its form because arrays are stored as their text.
    EXPECT_EQ(dumped,
              "#\tId\t\tName\tCount\tScale\tEnabled\tTags\tValues\n"
              "#\tint\tcomment\tstring\tint\tfloat\tbool\tstring[]\tint[]\n"
              "\t1\t\tSnake_01\t-3\t0.1\ttrue\ta||b\t1,2|3.0\n"
              "\t-7\t\t\t2147483647\t15\tfalse\t\t-1\n");
    std::string again;
    ASSERT_TRUE(ConvertTextTableToBinary(kTestSchema.View(), dumped, again, error)) << error;
    // Equal bytes show that the dump lost nothing the binary form holds, which comparing it with
    // the first text could not show.
    EXPECT_EQ(again, bytes);
}

TEST(TableConversion, FailuresNameTheLineAndColumn) {
    std::string bytes;
    std::string error;
    EXPECT_FALSE(ConvertTextTableToBinary(kTestSchema.View(), "#\n\t1\t\tx\t0\t1\tyes\tt\t1\n", bytes, error));
    EXPECT_NE(error.find("(line 2)"), std::string::npos) << error;
    EXPECT_NE(error.find("column 'Enabled' (cell 6): 'yes' is not a valid boolean"), std::string::npos) << error;

    std::string text;
    // A tab inside a string would split into two cells when written as text, so the dump has to
    // refuse the record instead of shifting the later columns.
    const std::string record = Record(1, "tab\there", 0, 0, false, "", "1");
    std::string file;
    BinaryWriter(file).Write7BitEncodedInt32(static_cast<int>(record.size()));
    EXPECT_FALSE(ConvertBinaryTableToText(kTestSchema.View(), file + record, text, error));
    EXPECT_NE(error.find("record 1: column 'Name' (cell 3)"), std::string::npos) << error;
}

}  // namespace
}  // namespace qk
