// Tab-separated lines; '#' lines after the first (the column types) are skipped.
#include "tools/artgen/TableText.h"

#include <fstream>

namespace artgen {
namespace {

// Parses tab-separated text into column names and rows of cells. ReadTableText passes its lines
// through SplitCells, and the index from ColumnIndex is what Cell expects for a row. A missing
// column (-1) or a short row makes Cell return an empty string, not an error.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // The file is opened in binary mode, so a CRLF line keeps its '\r'. It must go before the
        // quote check, or it would hide the closing quote.
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(std::move(cell));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

const std::string& TableText::Cell(const std::vector<std::string>& row, int column) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

int TableText::ColumnIndex(const std::string& name) const {
    for (std::size_t i = 1; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

bool ReadTableText(const std::string& file, TableText& table, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the data table " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r") continue;
        if (line.front() == '#') {
            // The table is not cleared first: existing columns are kept and rows are appended, so
            // pass in an empty one.
            if (table.columns.empty()) table.columns = SplitCells(line);
            continue;
        }
        table.rows.push_back(SplitCells(line));
    }
    if (table.columns.empty()) {
        error = "the data table " + file + " has no header line";
        return false;
    }
    return true;
}

}  // namespace artgen
