// Untyped row reading and writing driven by a schema's columns. Reading allocates only for string and
// array values; error texts are built only on failure.
#include "framework/datatable/RowFormat.h"

#include <charconv>
#include <cmath>

#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/CellRules.h"
#include "runtime/appfw/datatable/BinaryReader.h"

namespace qk {
namespace {

// Walks a line's cells in rising order, finding each cell's end once.
class CellCursor {
public:
    // The end of cell 0 is looked up at once, so a line without a tab is a single cell that
    // reaches to the end of the line.
    explicit CellCursor(std::string_view line) : m_Line(line), m_End(line.find(kDataSplitSeparators)) {}

    // Moves forward only: an index below the current one returns the current cell again, so
    // callers must ask in rising order. With \t standing for a tab, in "\t7\t\tabc" Seek(1) gives
    // "7", then Seek(3) steps over the empty cell 2 and gives "abc". False means the line has too
    // few cells, and the caller's cell is left as it was.
    bool Seek(int index, std::string_view& cell) {
        for (; m_Index < index; ++m_Index) {
            if (m_End == std::string_view::npos) return false;
            m_Start = m_End + 1;
            m_End = m_Line.find(kDataSplitSeparators, m_Start);
        }
        // When the line ends in a tab, m_Start equals the line's length here, which substr
        // accepts: the last cell is then empty rather than missing.
        cell = m_Line.substr(m_Start, m_End == std::string_view::npos ? std::string_view::npos : m_End - m_Start);
        return true;
    }

private:
    std::string_view m_Line;
    std::size_t m_Start = 0;
    std::size_t m_End;  // of the cell at m_Index; npos for the last cell
    int m_Index = 0;
};

std::string ColumnLabel(std::string_view name, int cell) {
    return "column '" + std::string(name) + "' (cell " + std::to_string(cell) + ")";
}

constexpr bool IsArray(ColumnType type) { return type == ColumnType::StringArray || type == ColumnType::IntArray; }

// Converts an array column's text form, already in its text slot.
bool ConvertArray(const ColumnInfo& column, const RowSlots& row) {
    // The text slot must be filled before this runs. Both writers later emit that same text
    // instead of rebuilding it from the converted values, so an array written as "1|2" keeps its
    // '|'.
    const std::string& text = row.Strings[column.TextSlot];
    if (column.Type == ColumnType::StringArray) {
        ReadStringArrayCell(text, row.StringArrays[column.Slot]);
        return true;
    }
    return ReadIntegerArrayCell(text, row.IntArrays[column.Slot]);
}

bool ReadTextValue(const ColumnInfo& column, std::string_view text, const RowSlots& row) {
    switch (column.Type) {
        case ColumnType::Int: return ReadIntegerCell(text, row.Ints[column.Slot]);
        case ColumnType::Float: return ReadFloatCell(text, row.Floats[column.Slot]);
        case ColumnType::Bool: return ReadBooleanCell(text, row.Bools[column.Slot]);
        case ColumnType::String: row.Strings[column.Slot].assign(text); return true;
        case ColumnType::StringArray:
        // The text is stored first because ConvertArray takes its input from the slot, not from
        // this function's argument.
        case ColumnType::IntArray: row.Strings[column.TextSlot].assign(text); return ConvertArray(column, row);
    }
    return false;
}

// Reads the encoded value; an array's text form goes to its text slot unconverted.
bool ReadBinaryValue(const ColumnInfo& column, appfw::BinaryReader& reader, const RowSlots& row) {
    switch (column.Type) {
        case ColumnType::Int: return reader.Read7BitEncodedInt32(row.Ints[column.Slot]);
        case ColumnType::Float: return reader.ReadFloat(row.Floats[column.Slot]);
        case ColumnType::Bool: return reader.ReadBool(row.Bools[column.Slot]);
        case ColumnType::String: return reader.ReadString(row.Strings[column.Slot]);
        case ColumnType::StringArray:
        case ColumnType::IntArray: return reader.ReadString(row.Strings[column.TextSlot]);
    }
    return false;
}

// A string that reads back the same from a text cell.
bool HasTextForm(std::string_view text) {
    // A tab would split the cell in two, and a line end would split the row.
    if (text.find_first_of("\t\r\n") != std::string_view::npos) return false;
    // Reading strips every outer quote, so a"b survives while say "hi" would lose its last
    // character. The empty test comes first because front and back need at least one character.
    return text.empty() || (text.front() != '"' && text.back() != '"');
}

}  // namespace

bool ReadTextRow(const TableSchemaView& schema, std::string_view line, const RowSlots& row, std::string& error) {
    CellCursor cursor(line);
    std::string_view cell;
    if (!cursor.Seek(kIdCell, cell)) {
        error = "the line has no " + ColumnLabel("Id", kIdCell);
        return false;
    }
    // The number is read from the trimmed cell, but the message below shows the cell as it stands
    // in the file, quotes included.
    if (!ReadIntegerCell(TrimCellQuotes(cell), *row.Id)) {
        error = ColumnLabel("Id", kIdCell) + ": '" + std::string(cell) + "' is not an integer";
        return false;
    }
    // One cursor serves the whole line because the schema makes its cells rise from after the
    // Id's. Cells between two columns are passed over without any check. The loop stops at the
    // first bad column and leaves the values already stored in place, so a row that failed is only
    // partly filled.
    for (const ColumnInfo& column : schema.Columns) {
        if (!cursor.Seek(column.Cell, cell)) {
            error = "the line has no " + ColumnLabel(column.Name, column.Cell);
            return false;
        }
        if (!ReadTextValue(column, TrimCellQuotes(cell), row)) {
            error = ColumnLabel(column.Name, column.Cell) + ": '" + std::string(cell) + "' is not a valid " +
                    std::string(ColumnTypeName(column.Type));
            return false;
        }
    }
    return true;
}

bool ReadBinaryRow(const TableSchemaView& schema, std::span<const std::uint8_t> record, const RowSlots& row,
                   std::string& error) {
    appfw::BinaryReader reader(record);
    if (!reader.Read7BitEncodedInt32(*row.Id)) {
        error = "column 'Id' (byte 0): truncated or more than 5 bytes";
        return false;
    }
    for (const ColumnInfo& column : schema.Columns) {
        // Taken before the read, since reading moves the position on; the message then points at
        // the start of the value and not at the place where decoding stopped.
        const std::size_t offset = reader.Position();
        // A lambda, so that the label's strings are built only when a column fails.
        const auto label = [&] {
            return "column '" + std::string(column.Name) + "' (byte " + std::to_string(offset) + ")";
        };
        if (!ReadBinaryValue(column, reader, row)) {
            error = label() + ": truncated or malformed " + std::string(ColumnTypeName(column.Type));
            return false;
        }
        // Converting in a second step keeps two failures apart: bytes that do not decode as a
        // string, and a string that decodes but breaks the array rule. Only the second can quote
        // the text in its message.
        if (IsArray(column.Type) && !ConvertArray(column, row)) {
            error = label() + ": '" + row.Strings[column.TextSlot] + "' is not a valid " +
                    std::string(ColumnTypeName(column.Type));
            return false;
        }
    }
    return true;
}

void WriteBinaryRow(const TableSchemaView& schema, const ConstRowSlots& row, std::string& record) {
    BinaryWriter writer(record);
    // The record carries no names, types or offsets, so the order and encoding here must match
    // ReadBinaryRow value for value; a change to one side alone makes existing records unreadable.
    writer.Write7BitEncodedInt32(row.Id);
    for (const ColumnInfo& column : schema.Columns) {
        switch (column.Type) {
            case ColumnType::Int: writer.Write7BitEncodedInt32(row.Ints[column.Slot]); break;
            case ColumnType::Float: writer.WriteFloat(row.Floats[column.Slot]); break;
            case ColumnType::Bool: writer.WriteBool(row.Bools[column.Slot]); break;
            case ColumnType::String: writer.WriteString(row.Strings[column.Slot]); break;
            case ColumnType::StringArray:
            case ColumnType::IntArray: writer.WriteString(row.Strings[column.TextSlot]); break;
        }
    }
}

bool WriteTextRow(const TableSchemaView& schema, const ConstRowSlots& row, std::string& line, std::string& error) {
    // This tab closes an empty cell 0, which puts the Id in cell 1.
    line += kDataSplitSeparators;
    line += std::to_string(row.Id);
    int cell = kIdCell;
    for (const ColumnInfo& column : schema.Columns) {
        // Here cell is the cell the line currently ends in, so one tab is added for each step to
        // the column's cell. For a first column in cell 3 the loop adds two tabs after the Id,
        // leaving cell 2 empty.
        for (; cell < column.Cell; ++cell) line += kDataSplitSeparators;
        switch (column.Type) {
            case ColumnType::Int: line += std::to_string(row.Ints[column.Slot]); break;
            case ColumnType::Float: {
                const float value = row.Floats[column.Slot];
                char digits[64];
                // Fixed notation, because ReadFloatCell takes no exponent. Without a precision,
                // to_chars gives the shortest digits that read back as the same float, and 64
                // characters hold even the longest of these.
                const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
                // The separate finite test is needed because to_chars succeeds on infinity and NaN
                // and writes them as words.
                if (!std::isfinite(value) || result.ec != std::errc()) {
                    error = ColumnLabel(column.Name, column.Cell) + ": the float has no text form";
                    return false;
                }
                line.append(digits, result.ptr);
                break;
            }
            case ColumnType::Bool: line += row.Bools[column.Slot] ? "true" : "false"; break;
            case ColumnType::String:
            case ColumnType::StringArray:
            case ColumnType::IntArray: {
                const std::string& text =
                    row.Strings[column.Type == ColumnType::String ? column.Slot : column.TextSlot];
                if (!HasTextForm(text)) {
                    // On failure the line keeps what was appended before this column, so the
                    // caller has to discard it.
                    error = ColumnLabel(column.Name, column.Cell) + ": '" + text + "' has no text form";
                    return false;
                }
                line += text;
                break;
            }
        }
    }
    return true;
}

}  // namespace qk
