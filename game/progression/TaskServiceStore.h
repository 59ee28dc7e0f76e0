// Where the task service's three parts reach the settings store and the data tables: one place that
// names the failing operation when a component is not registered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/SavedRecordStore.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main::TaskServiceStore {

// The registered settings component; null, logged with the operation, when there is none.
inline appfw::SettingComponent* Settings(std::string_view operation) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("TaskService." + std::string(operation) +
                           ": no settings component; the task records are kept in memory only.");
    }
    return GameEntryBase::Setting;
}

// Reads the record under key; Missing as well when there is no settings component.
template <class T>
RecordLoad Load(std::string_view operation, std::string_view key, T& record) {
    appfw::SettingComponent* settings = Settings(operation);
    return settings ? SavedRecordStore::Load(*settings, key, record) : RecordLoad::Missing;
}

template <class T>
void Save(std::string_view operation, std::string_view key, const T& record) {
    if (appfw::SettingComponent* settings = Settings(operation)) SavedRecordStore::Save(*settings, key, record);
}

// The loaded table of that row type; null when it is not loaded.
template <class Row>
const appfw::DataTable<Row>* Table() {
    return GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<Row>() : nullptr;
}

// The rows meeting the condition (all rows without one), in table order; none, logged with the
// operation, when the table is not loaded.
template <class Row, class Condition>
std::vector<const Row*> Rows(std::string_view operation, std::string_view tableName, Condition condition) {
    std::vector<const Row*> rows;
    const appfw::DataTable<Row>* table = Table<Row>();
    if (!table) {
        engine::Log::Error("TaskService." + std::string(operation) + ": the " + std::string(tableName) +
                           " table is not loaded.");
        return rows;
    }
    table->GetDataRows(condition, rows);
    return rows;
}

}  // namespace qk::main::TaskServiceStore
