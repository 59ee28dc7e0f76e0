// What the skin service's operations share: its data tables and settings store, looked up in the
// registry on each use so that no row pointer outlives a replaced table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/DataDraws.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

class WardrobeSupport {
public:
    // Rows in table order; empty without the data-table component or the table.
    template <class Row>
    static std::vector<const Row*> Rows() {
        const appfw::DataTable<Row>* table = Table<Row>();
        return table ? table->GetAllDataRows() : std::vector<const Row*>{};
    }
    template <class Row>
    static const Row* Find(int id) {
        const appfw::DataTable<Row>* table = Table<Row>();
        return table ? table->GetDataRow(id) : nullptr;
    }
    // A uniformly drawn row's id (engine::Random), or fallback without rows.
    template <class Row>
    static int RandomRowId(int fallback) {
        const std::vector<const Row*> rows = Rows<Row>();
        const Row* const* drawn = DataDraws::UniformItem(rows);
        return drawn ? (*drawn)->Id() : fallback;
    }

    // The settings store; null, logged with the operation that needed it, when none is registered.
    static appfw::SettingComponent* Settings(std::string_view operation) {
        if (!GameEntryBase::Setting)
            engine::Log::Error("SkinService." + std::string(operation) + ": no settings component; nothing is read or saved.");
        return GameEntryBase::Setting;
    }

private:
    template <class Row>
    static const appfw::DataTable<Row>* Table() {
        return GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<Row>() : nullptr;
    }
};

}  // namespace qk::main
