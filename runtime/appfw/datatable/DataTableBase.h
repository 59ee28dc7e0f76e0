// The untyped part of a data table: rows in file order with an index by Id, row creation through the
// row type's factory, and the reading of a whole table file in its text or binary form.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/appfw/datatable/DataRowBase.h"

namespace appfw {

// Main thread only. The table owns its rows; row pointers stay valid for the table's life.
class DataTableBase {
public:
    using RowFactory = std::function<std::unique_ptr<DataRowBase>()>;

    DataTableBase(std::string rowTypeName, std::string name, RowFactory factory);
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;
    virtual ~DataTableBase() = default;

    const std::string& RowTypeName() const { return m_RowTypeName; }
    // The table's own name (the variant of its row type); empty for the row type's main table.
    const std::string& Name() const { return m_Name; }
    // The row type name, followed by '.' and the name when there is one.
    std::string FullName() const;
    int Count() const { return static_cast<int>(m_Rows.size()); }
    bool HasDataRow(int id) const { return m_IndexById.find(id) != m_IndexById.end(); }

    // Builds a row from one text line or binary record and adds it. False when the row does not parse
    // or its Id is already in the table; error then says which.
    bool AddDataRow(std::string_view dataRowText, UserData userData, std::string& error);
    bool AddDataRow(std::span<const std::uint8_t> dataRowBytes, UserData userData, std::string& error);

    // Reads a whole table file, adding its rows in file order. Text form: UTF-8 (a byte-order mark at the
    // start is skipped); lines end at CR, LF or CR LF; empty lines and lines starting with '#' are
    // skipped; every other line is a row. Binary form: a
    // sequence of records, each a 7-bit-encoded byte count and that many bytes. The first bad row,
    // repeated Id or bad record length stops the reading (rows before it stay) and gives false.
    bool ParseData(std::string_view content, bool binary, UserData userData, std::string& error);

protected:
    bool AddRow(std::unique_ptr<DataRowBase> row, std::string& error);
    const DataRowBase* FindRow(int id) const;
    const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return m_Rows; }

private:
    bool ParseText(std::string_view text, UserData userData, std::string& error);
    bool ParseBinary(std::span<const std::uint8_t> bytes, UserData userData, std::string& error);

    std::string m_RowTypeName;
    std::string m_Name;
    RowFactory m_Factory;
    std::vector<std::unique_ptr<DataRowBase>> m_Rows;    // file order
    std::unordered_map<int, std::size_t> m_IndexById;    // lookup only
};

}  // namespace appfw
