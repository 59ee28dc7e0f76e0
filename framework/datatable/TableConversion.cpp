// Conversion through rows whose storage is sized from the schema at run time, read with the same
// framing code as the game's own tables so that the tool accepts exactly what the game loads.
#include "framework/datatable/TableConversion.h"

#include <memory>
#include <vector>

#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/RowFormat.h"
#include "runtime/appfw/datatable/DataTableBase.h"

namespace qk {
namespace {

// A row of any schema; its parse failures are kept for the conversion's error text.
class SchemaRow final : public appfw::DataRowBase {
public:
    // Parentheses matter for the vectors: they give that many zero or empty elements, where braces
    // would make a vector<int> with the count as its one element. The schema and the error string
    // are held by reference and must outlive the row.
    SchemaRow(const TableSchemaView& schema, std::string& lastError)
        : m_Schema(schema),
          m_LastError(lastError),
          m_Ints(schema.Counts.Ints),
          m_Floats(schema.Counts.Floats),
          m_Bools(std::make_unique<bool[]>(schema.Counts.Bools)),
          m_Strings(schema.Counts.Strings),
          m_StringArrays(schema.Counts.StringArrays),
          m_IntArrays(schema.Counts.IntArrays) {}

    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view dataRowText, appfw::UserData) override {
        return ReadTextRow(m_Schema, dataRowText, Slots(), m_LastError);
    }
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, appfw::UserData) override {
        return ReadBinaryRow(m_Schema, dataRowBytes, Slots(), m_LastError);
    }
    ConstRowSlots Values() const {
        // A bare array pointer carries no length, so the span gets it from the schema; the cast is
        // needed because braces reject an int to size_t narrowing. The spans point into this row
        // and are valid only while it lives.
        return {m_Id, m_Ints, m_Floats, {m_Bools.get(), static_cast<std::size_t>(m_Schema.Counts.Bools)},
                m_Strings, m_StringArrays, m_IntArrays};
    }

private:
    RowSlots Slots() {
        return {&m_Id, m_Ints, m_Floats, {m_Bools.get(), static_cast<std::size_t>(m_Schema.Counts.Bools)},
                m_Strings, m_StringArrays, m_IntArrays};
    }

    const TableSchemaView& m_Schema;
    std::string& m_LastError;
    int m_Id = 0;
    std::vector<int> m_Ints;
    std::vector<float> m_Floats;
    std::unique_ptr<bool[]> m_Bools;  // not a vector<bool>, which has no span
    std::vector<std::string> m_Strings;
    std::vector<std::vector<std::string>> m_StringArrays;
    std::vector<std::vector<int>> m_IntArrays;
};

class SchemaTable final : public appfw::DataTableBase {
public:
    // The factory passes both references on to each row it makes, so all rows of a table report
    // into the one string that the conversion function owns.
    SchemaTable(const TableSchemaView& schema, std::string& lastRowError)
        : DataTableBase("QK" + std::string(schema.Name), {},
                        [&schema, &lastRowError] { return std::make_unique<SchemaRow>(schema, lastRowError); }) {}

    // Reads the file; on failure error holds the framework's text and the row's own reason.
    bool Read(std::string_view content, bool binary, std::string& error, const std::string& lastRowError) {
        if (ParseData(content, binary, nullptr, error)) return true;
        // Rows write to lastRowError only when they fail, so it is still empty when the failure
        // lies outside a row's own parsing, such as a repeated Id.
        if (!lastRowError.empty()) error += ": " + lastRowError;
        return false;
    }

    using DataTableBase::Rows;
};

const SchemaRow& RowAt(const SchemaTable& table, std::size_t index) {
    // The cast holds because the table's factory creates nothing but SchemaRow objects.
    return static_cast<const SchemaRow&>(*table.Rows()[index]);
}

std::string HeaderLine(const TableSchemaView& schema, bool types) {
    std::string line = "#\t";
    line += types ? ColumnTypeTag(ColumnType::Int) : "Id";
    // Here cell is the next cell to write, one past the last one written. For columns A in cell 3
    // and B in cell 5, both integers, the name line has the cells #, Id, empty, A, empty, B, and
    // the type line has #, int, comment, int, comment, int.
    for (int cell = kIdCell + 1; const ColumnInfo& column : schema.Columns) {
        for (; cell < column.Cell; ++cell) line += types ? "\t" + std::string(kUnreadCellTag) : "\t";
        ++cell;
        line += '\t';
        line += types ? ColumnTypeTag(column.Type) : column.Name;
    }
    return line + "\n";
}

}  // namespace

bool ConvertTextTableToBinary(const TableSchemaView& schema, std::string_view text, std::string& bytes,
                              std::string& error) {
    std::string lastRowError;
    // Declared after lastRowError, so the table and its rows, which refer to that string, are
    // destroyed first.
    SchemaTable table(schema, lastRowError);
    if (!table.Read(text, false, error, lastRowError)) return false;
    // Cleared only once the whole table has been read, so a table that fails to read leaves the
    // caller's bytes untouched.
    bytes.clear();
    BinaryWriter writer(bytes);
    std::string record;
    for (std::size_t i = 0; i < table.Rows().size(); ++i) {
        // WriteBinaryRow appends, so the buffer is emptied for each row. The record is built apart
        // from the output because its length goes in front of it and is known only afterwards: a
        // record of 200 bytes gets the two-byte prefix C8 01.
        record.clear();
        WriteBinaryRow(schema, RowAt(table, i).Values(), record);
        writer.Write7BitEncodedInt32(static_cast<std::int32_t>(record.size()));
        bytes += record;
    }
    return true;
}

bool ConvertBinaryTableToText(const TableSchemaView& schema, std::string_view bytes, std::string& text,
                              std::string& error) {
    std::string lastRowError;
    SchemaTable table(schema, lastRowError);
    if (!table.Read(bytes, true, error, lastRowError)) return false;
    // Replaces the caller's text, again only after a successful read. The rows are then appended
    // straight to it, so when a value has no text form, the text is left holding the header and
    // the rows up to that point.
    text = HeaderLine(schema, false) + HeaderLine(schema, true);
    for (std::size_t i = 0; i < table.Rows().size(); ++i) {
        std::string rowError;
        if (!WriteTextRow(schema, RowAt(table, i).Values(), text, rowError)) {
            // Records are counted from 1 in messages, so index 0 is reported as record 1.
            error = "record " + std::to_string(i + 1) + ": " + rowError;
            return false;
        }
        text += '\n';
    }
    return true;
}

}  // namespace qk
