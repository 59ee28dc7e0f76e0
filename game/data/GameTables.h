// The game's loaded data tables as the services read them: looked up in the registered data-table
// component on every use, so that no row pointer outlives a replaced table.
#pragma once

#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/DataDraws.h"
#include "runtime/appfw/datatable/DataTableComponent.h"

namespace qk::main::GameTables {

// Null without the data-table component or before that table is loaded.
template <class Row>
const appfw::DataTable<Row>* Table() {
    return GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<Row>() : nullptr;
}

// Rows in table order; empty when the table is not there.
template <class Row>
std::vector<const Row*> Rows() {
    const appfw::DataTable<Row>* table = Table<Row>();
    return table ? table->GetAllDataRows() : std::vector<const Row*>{};
}

// Null for an id the table does not have, or when the table is not there.
template <class Row>
const Row* Find(int id) {
    const appfw::DataTable<Row>* table = Table<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

// A uniformly drawn row's id (engine::Random), or fallback when the table has no rows.
// The rows are listed into storage kept from draw to draw (main thread only), so that a draw in play
// (an AI snake's rebirth) allocates nothing.
template <class Row>
int RandomRowId(int fallback) {
    static std::vector<const Row*> rows;
    rows.clear();
    if (const appfw::DataTable<Row>* table = Table<Row>()) table->GetAllDataRows(rows);
    const Row* const* drawn = DataDraws::UniformItem(rows);
    return drawn ? (*drawn)->Id() : fallback;
}

}  // namespace qk::main::GameTables
