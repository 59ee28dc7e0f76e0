// How the task service's three parts read their table rows: one place that names the failing
// operation when a table is not loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameTables.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main::TaskServiceStore {

// The rows meeting the condition (all rows without one), in table order; none, logged with the
// operation, when the table is not loaded.
template <class Row, class Condition>
std::vector<const Row*> Rows(std::string_view operation, std::string_view tableName, Condition condition) {
    std::vector<const Row*> rows;
    const appfw::DataTable<Row>* table = GameTables::Table<Row>();
    if (!table) {
        engine::Log::Error("TaskService." + std::string(operation) + ": the " + std::string(tableName) +
                           " table is not loaded.");
        return rows;
    }
    table->GetDataRows(condition, rows);
    return rows;
}

}  // namespace qk::main::TaskServiceStore
