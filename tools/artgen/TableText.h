// The data tables' text form, read just far enough to take sprite names from a column: the first
// '#' line names the cells, data lines are tab-separated, cells lose surrounding double quotes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct TableText {
    std::vector<std::string> columns;            // cell index -> column name (cell 0 is the marker)
    std::vector<std::vector<std::string>> rows;  // data lines, in file order

    // The cell of `column` in `row`; "" when the row is short.
    const std::string& Cell(const std::vector<std::string>& row, int column) const;
    // -1 when no column has the name.
    int ColumnIndex(const std::string& name) const;
};

// False (with `error`) when the file cannot be read or has no header line.
bool ReadTableText(const std::string& file, TableText& table, std::string& error);

}  // namespace artgen
