// The game's row-class registry (full class name to the component registration of the row class) and
// the name rules of LoadDataTable. Everything here runs on the main thread.
#include "game/data/DataTableExtension.h"

#include <array>

#include "game/data/DataRowTypes.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

using RegisterFunction = bool (*)(appfw::DataTableComponent& component, std::string fullClassName);

struct DataRowTypeEntry {
    std::string_view TableName;
    RegisterFunction Register;
};

template <class Row>
bool RegisterRow(appfw::DataTableComponent& component, std::string fullClassName) {
    return component.RegisterDataRowType<Row>(std::move(fullClassName));
}

template <class... Rows>
constexpr std::array<DataRowTypeEntry, sizeof...(Rows)> MakeRegistry(DataRowTypeList<Rows...>) {
    return {DataRowTypeEntry{Rows::Schema.Name, &RegisterRow<Rows>}...};
}

constexpr auto kRegistry = MakeRegistry(DataRowTypes{});

const DataRowTypeEntry* FindEntry(std::string_view fullClassName) {
    if (!fullClassName.starts_with(DataTableExtension::DataRowClassPrefixName)) return nullptr;
    const std::string_view tableName = fullClassName.substr(DataTableExtension::DataRowClassPrefixName.size());
    for (const DataRowTypeEntry& entry : kRegistry) {
        if (entry.TableName == tableName) return &entry;
    }
    return nullptr;
}

}  // namespace

bool DataTableExtension::RegisterDataRowType(appfw::DataTableComponent& dataTableComponent,
                                             std::string_view fullClassName) {
    const DataRowTypeEntry* entry = FindEntry(fullClassName);
    return entry && entry->Register(dataTableComponent, std::string(fullClassName));
}

void DataTableExtension::LoadDataTable(appfw::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                                       std::string dataTableAssetName, appfw::UserData userData) {
    const std::size_t split = dataTableName.find('_');
    if (dataTableName.empty() ||
        (split != std::string_view::npos && dataTableName.find('_', split + 1) != std::string_view::npos)) {
        engine::Log::Warning("Data table name is invalid.");
        return;
    }
    const std::string_view classPart = dataTableName.substr(0, split);
    // "Name_" names an empty variant, which the framework does not tell from the main table.
    const std::string_view variantPart =
        split == std::string_view::npos ? std::string_view{} : dataTableName.substr(split + 1);
    const std::string fullClassName = std::string(DataRowClassPrefixName) + std::string(classPart);
    if (!dataTableComponent.HasDataRowType(fullClassName) && !RegisterDataRowType(dataTableComponent, fullClassName)) {
        engine::Log::Warning(appfw::Format("Can not get data row type with class name '{0}'.", fullClassName));
        return;
    }
    appfw::DataTableBase* table = dataTableComponent.CreateDataTable(fullClassName, variantPart);
    if (!table) return;  // the component has logged why (the table exists already)
    // The game loads tables at priority 100; the framework's asset reads are not prioritised, so the
    // number has nothing to set here.
    dataTableComponent.ReadData(*table, std::move(dataTableAssetName), userData);
}

}  // namespace qk::main
