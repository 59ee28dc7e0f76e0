// The game's 41 data tables loaded from the build's asset folder (SNAKE_ASSETS, set by ctest) in one
// of the two forms, the way the preload procedure loads them; tests may replace a file's content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/AssetUtility.h"
#include "game/data/DataTableExtension.h"
#include "game/data/QKDataTableNameList.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/AssetFolder.h"

namespace qk::main::testing {

inline std::filesystem::path AssetRoot() {
    const char* folder = std::getenv("SNAKE_ASSETS");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// Reads an asset by the path the game builds, from the build's asset folder.
inline bool ReadAssetFile(const std::string& assetName, std::string& content) {
    engine::AssetResult<std::string> read = engine::AssetFolder(AssetRoot()).Read(assetName);
    if (!read.Ok()) return false;
    content = std::move(*read.value);
    return true;
}

class ShippedTables {
public:
    // Asset name -> content replacing the file's.
    using Overrides = std::map<std::string, std::string>;

    // Text or Bytes, the forms the load types choose between.
    explicit ShippedTables(QKLoadType loadType, Overrides overrides = {}) : m_Tables(m_Events) {
        m_Tables.SetAssetReader([overrides](const std::string& name, appfw::AssetReadCallback done) {
            auto it = overrides.find(name);
            if (it != overrides.end()) return done({true, it->second, {}});
            engine::AssetResult<std::string> read = engine::AssetFolder(AssetRoot()).Read(name);
            if (!read.Ok()) return done({false, {}, read.failure.message});
            done({true, std::move(*read.value), {}});
        });
        m_Events.Subscribe(appfw::LoadDataTableFailureEventArgs::EventId, [this](appfw::EventSender, const auto& e) {
            const auto& failure = static_cast<const appfw::LoadDataTableFailureEventArgs&>(e);
            m_Failures.push_back(failure.DataTableAssetName + ": " + failure.ErrorMessage);
        });
        m_Events.Subscribe(appfw::LoadDataTableSuccessEventArgs::EventId,
                           [this](appfw::EventSender, const auto&) { ++m_Loaded; });
        for (const std::string_view name : QKDataTableNameList::DataTableNames) {
            DataTableExtension::LoadDataTable(m_Tables, name, AssetUtility::GetDataTableAsset(name, loadType), this);
        }
        m_Events.Update();
    }

    // The component holding the tables, for code that reaches them through GameEntryBase::DataTable.
    appfw::DataTableComponent& Component() { return m_Tables; }
    bool AllLoaded() const { return m_Loaded == static_cast<int>(QKDataTableNameList::DataTableNames.size()); }
    const std::vector<std::string>& Failures() const { return m_Failures; }

    template <class Row>
    std::vector<const Row*> Rows() const {
        const appfw::DataTable<Row>* table = m_Tables.GetDataTable<Row>();
        return table ? table->GetAllDataRows() : std::vector<const Row*>{};
    }
    template <class Row>
    const Row* Find(int id) const {
        const appfw::DataTable<Row>* table = m_Tables.GetDataTable<Row>();
        return table ? table->GetDataRow(id) : nullptr;
    }

private:
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables;
    std::vector<std::string> m_Failures;
    int m_Loaded = 0;
};

}  // namespace qk::main::testing
