// Data-table rows and the two table file forms. Error texts name the table and the line or record.
// The first failure stops the reading, as a malformed table must fail as a whole.
#include "runtime/appfw/datatable/DataTableBase.h"

#include "runtime/appfw/datatable/BinaryReader.h"

namespace appfw {

// Fills a table from one whole file held in memory. ParseData turns away an empty file and hands
// any other to ParseText or ParseBinary, which cut it into lines or length-prefixed records. Each
// piece goes through AddDataRow, where the factory makes a blank row that parses itself, and ends
// in AddRow, which keeps m_Rows and m_IndexById in step. A false result travels straight back up,
// with the line or record number appended to the error on the way.
DataTableBase::DataTableBase(std::string rowTypeName, std::string name, RowFactory factory)
    : m_RowTypeName(std::move(rowTypeName)), m_Name(std::move(name)), m_Factory(std::move(factory)) {}

std::string DataTableBase::FullName() const { return m_Name.empty() ? m_RowTypeName : m_RowTypeName + "." + m_Name; }

const DataRowBase* DataTableBase::FindRow(int id) const {
    auto it = m_IndexById.find(id);
    return it == m_IndexById.end() ? nullptr : m_Rows[it->second].get();
}

// The position stored is m_Rows.size() before the push, 0 for the first row and 2 for the third,
// so the emplace must come before the push_back. A repeated Id leaves both containers as they
// were, and the refused row is destroyed on return. Removing or reordering rows would make the
// stored positions wrong. The row must not be null.
bool DataTableBase::AddRow(std::unique_ptr<DataRowBase> row, std::string& error) {
    const int id = row->Id();
    if (!m_IndexById.emplace(id, m_Rows.size()).second) {
        error = "data table '" + FullName() + "' already has a row with id " + std::to_string(id);
        return false;
    }
    m_Rows.push_back(std::move(row));
    return true;
}

bool DataTableBase::AddDataRow(std::string_view dataRowText, UserData userData, std::string& error) {
    std::unique_ptr<DataRowBase> row = m_Factory();
    if (!row->ParseDataRow(dataRowText, userData)) {
        error = "data table '" + FullName() + "' can not parse the row '" + std::string(dataRowText) + "'";
        return false;
    }
    return AddRow(std::move(row), error);
}

bool DataTableBase::AddDataRow(std::span<const std::uint8_t> dataRowBytes, UserData userData, std::string& error) {
    std::unique_ptr<DataRowBase> row = m_Factory();
    if (!row->ParseDataRow(dataRowBytes, userData)) {
        error = "data table '" + FullName() + "' can not parse a binary row of " + std::to_string(dataRowBytes.size()) + " bytes";
        return false;
    }
    return AddRow(std::move(row), error);
}

bool DataTableBase::ParseData(std::string_view content, bool binary, UserData userData, std::string& error) {
    // An empty file is a truncated or missing asset, never a table that really has no rows.
    if (content.empty()) {
        error = "data table '" + FullName() + "' is an empty file";
        return false;
    }
    if (!binary) return ParseText(content, userData, error);
    return ParseBinary({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()}, userData, error);
}

bool DataTableBase::ParseText(std::string_view text, UserData userData, std::string& error) {
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";  // not part of the first line
    std::size_t position = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    int lineNumber = 0;
    while (position < text.size()) {
        // A plain scan: find_first_of looks every character up in the set, which dominated text loads.
        std::size_t end = position;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(position, end - position);
        ++lineNumber;
        // CR LF counts as one line end: in "a\r\nb" end is 1 and position becomes 3. Taken as two
        // ends, it would make lineNumber run ahead of the real line. A last line without an end
        // sets position to size + 1, which also stops the loop.
        position = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        if (line.empty() || line.front() == '#') continue;
        if (!AddDataRow(line, userData, error)) {
            error += " (line " + std::to_string(lineNumber) + ")";
            return false;
        }
    }
    return true;
}

bool DataTableBase::ParseBinary(std::span<const std::uint8_t> bytes, UserData userData, std::string& error) {
    BinaryReader reader(bytes);
    int recordNumber = 0;
    while (!reader.AtEnd()) {
        ++recordNumber;
        std::int32_t length = 0;
        std::span<const std::uint8_t> record;
        // A negative length becomes a huge unsigned count, -1 turning into 4294967295, which
        // ReadBytes refuses as more than remains. A length of zero is accepted and gives the row
        // an empty record.
        if (!reader.Read7BitEncodedInt32(length) || !reader.ReadBytes(static_cast<std::uint32_t>(length), record)) {
            error = "data table '" + FullName() + "' has a bad record length at record " + std::to_string(recordNumber);
            return false;
        }
        if (!AddDataRow(record, userData, error)) {
            error += " (record " + std::to_string(recordNumber) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace appfw
