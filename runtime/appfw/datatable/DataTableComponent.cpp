// Data-table component: registry and table bookkeeping, and the completion of asset reads.
// Reads complete through a lifetime guard, so a reader calling back late finds nothing to touch.
#include "runtime/appfw/datatable/DataTableComponent.h"

#include <algorithm>

#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/core/Log.h"

namespace appfw {
namespace {

// Keeps the registered row types and the tables made from them, and turns finished asset reads
// into filled tables and events. Creating a table finds its row type, lets that type's factory
// build it and stores it in m_Tables under its full name. ReadData carries only this name into the
// reader's callback; OnAssetRead looks the table up again, parses into it and fires one success or
// failure event. FullTableName must build the same text as DataTableBase::FullName, since one
// makes the key and the other is used to find it.
std::string FullTableName(std::string_view rowTypeName, std::string_view name) {
    std::string fullName(rowTypeName);
    if (!name.empty()) fullName.append(".").append(name);
    return fullName;
}

}  // namespace

void LogMissingDataRowCondition(const std::string& tableName) {
    engine::Log::Error("Data table '" + tableName + "': a row lookup was given no condition.");
}

DataTableComponent::DataTableComponent(EventComponent& events) : m_Events(events) {}

// The type is checked as well as the name because the typed lookups go from type to name and need
// a single answer. Adding may move the storage of m_RowTypes, so a pointer from FindRowType must
// not be kept across a registration.
bool DataTableComponent::Register(std::type_index type, std::string typeName, TableFactory makeTable) {
    if (typeName.empty() || FindRowType(typeName) || FindRowType(type)) {
        engine::Log::Error("Data tables: the row type '" + typeName + "' is empty or registered already.");
        return false;
    }
    m_RowTypes.push_back({std::move(typeName), type, std::move(makeTable)});
    return true;
}

const DataTableComponent::RowType* DataTableComponent::FindRowType(std::string_view typeName) const {
    auto it = std::find_if(m_RowTypes.begin(), m_RowTypes.end(), [&](const RowType& r) { return r.Name == typeName; });
    return it == m_RowTypes.end() ? nullptr : &*it;
}

const DataTableComponent::RowType* DataTableComponent::FindRowType(std::type_index type) const {
    auto it = std::find_if(m_RowTypes.begin(), m_RowTypes.end(), [&](const RowType& r) { return r.Type == type; });
    return it == m_RowTypes.end() ? nullptr : &*it;
}

// Returns null so that the typed CreateDataTable can use the call as one arm of its conditional
// expression.
DataTableBase* DataTableComponent::LogUnregistered(const std::type_info& type) {
    engine::Log::Error("Data tables: the row type " + ReadableTypeName(type) + " is not registered.");
    return nullptr;
}

DataTableBase* DataTableComponent::CreateDataTable(std::string_view rowTypeName, std::string_view name) {
    const RowType* rowType = FindRowType(rowTypeName);
    if (!rowType) {
        engine::Log::Error("Data tables: the row type '" + std::string(rowTypeName) + "' is not registered.");
        return nullptr;
    }
    return Create(*rowType, name);
}

DataTableBase* DataTableComponent::Create(const RowType& rowType, std::string_view name) {
    std::string fullName = FullTableName(rowType.Name, name);
    if (m_Tables.find(fullName) != m_Tables.end()) {
        engine::Log::Error("Data tables: the table '" + fullName + "' exists already.");
        return nullptr;
    }
    auto table = rowType.MakeTable(rowType.Name, std::string(name));
    DataTableBase* raw = table.get();
    m_Tables.emplace(std::move(fullName), std::move(table));
    return raw;
}

DataTableBase* DataTableComponent::Find(std::string_view rowTypeName, std::string_view name) const {
    // An unnamed table's full name is its row type's: looked up without building a text, since
    // services find their tables on every use.
    auto it = name.empty() ? m_Tables.find(rowTypeName) : m_Tables.find(FullTableName(rowTypeName, name));
    return it == m_Tables.end() ? nullptr : it->second.get();
}

bool DataTableComponent::Destroy(std::string_view rowTypeName, std::string_view name) {
    auto it = m_Tables.find(FullTableName(rowTypeName, name));
    if (it == m_Tables.end()) return false;
    m_Tables.erase(it);
    return true;
}

void DataTableComponent::ReadData(DataTableBase& table, std::string dataTableAssetName, UserData userData) {
    std::string fullName = table.FullName();
    if (!m_Reader) {
        OnAssetRead(fullName, dataTableAssetName, {false, {}, "no asset reader is set"}, userData);
        return;
    }
    // The component holds the strong reference to m_Lifetime, so the weak one expires with it. The
    // callback captures the full name and not the table: a table destroyed meanwhile is simply not
    // found, and one created again under the same name receives the content.
    std::weak_ptr<bool> alive = m_Lifetime;
    const std::string assetName = std::move(dataTableAssetName);
    m_Reader(assetName, [this, alive, fullName, assetName, userData](AssetReadResult result) {
        if (!alive.expired()) OnAssetRead(fullName, assetName, std::move(result), userData);
    });
}

void DataTableComponent::OnAssetRead(const std::string& fullName, const std::string& assetName, AssetReadResult result,
                                     UserData userData) {
    std::string error;
    auto it = m_Tables.find(fullName);
    if (!result.Success) {
        error = std::move(result.ErrorMessage);
    } else if (it == m_Tables.end()) {
        error = "the data table '" + fullName + "' was destroyed before '" + assetName + "' arrived";
    } else {
        // The ending is compared exactly: "Skin.bytes" is read as binary, "Skin.BYTES" and
        // "Skin.txt" as text.
        const bool binary = assetName.ends_with(".bytes");
        if (it->second->ParseData(result.Content, binary, userData, error)) {
            m_Events.Fire(this, LoadDataTableSuccessEventArgs::Create(fullName, assetName, userData));
            return;
        }
    }
    // A failed read, a missing table and a parse error all end here. Rows parsed before an error
    // are still in the table, so reading the same asset again would stop at the first repeated Id;
    // a retry needs the table destroyed and created anew.
    m_Events.Fire(this, LoadDataTableFailureEventArgs::Create(fullName, assetName, std::move(error), userData));
}

}  // namespace appfw
