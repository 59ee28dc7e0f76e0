// Where the statistics and task systems load and save their records and find their table rows: the
// registered settings and data-table components, looked up at each use so that no row outlives its table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/GameEntryBase.h"
#include "game/data/SavedRecordStore.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

// The settings component, or null with an error naming the record that then lives in memory only.
inline appfw::SettingComponent* SettingsFor(std::string_view recordKey) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("No settings component: the record \"" + std::string(recordKey) +
                           "\" is neither loaded nor saved.");
    }
    return GameEntryBase::Setting;
}

// Reads the record under key (SavedRecordStore::Load); Missing without a settings component.
template <class T>
RecordLoad LoadRecord(std::string_view key, T& record) {
    appfw::SettingComponent* settings = SettingsFor(key);
    return settings ? SavedRecordStore::Load(*settings, key, record) : RecordLoad::Missing;
}

// Writes the record under key once it exists.
template <class T>
void SaveRecord(std::string_view key, const std::optional<T>& record) {
    if (!record) return;
    if (appfw::SettingComponent* settings = SettingsFor(key)) SavedRecordStore::Save(*settings, key, *record);
}

// The loaded table of that row class, or null without a data-table component or table.
template <class Row>
const appfw::DataTable<Row>* LoadedTable() {
    return GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<Row>() : nullptr;
}

}  // namespace qk::main
