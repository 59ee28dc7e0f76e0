// The framework's data-table component: the registry of row types by name, one table per row type (and
// variant name), and the asynchronous read of a table asset into its table, reported as events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/datatable/DataTable.h"

namespace appfw {

class EventComponent;

// Main thread only. The event component must outlive this one. Tables live until DestroyDataTable or
// the component's end; row and table pointers stay valid until then.
class DataTableComponent {
public:
    explicit DataTableComponent(EventComponent& events);
    DataTableComponent(const DataTableComponent&) = delete;
    DataTableComponent& operator=(const DataTableComponent&) = delete;

    void SetAssetReader(AssetReader reader) { m_Reader = std::move(reader); }

    // Registers row type T under typeName (the game uses its full class names, "QK.Main.QKSkinInfo").
    // False (logged) when the name or the type is registered already.
    template <class T>
    bool RegisterDataRowType(std::string typeName) {
        return Register(typeid(T), std::move(typeName),
                        [](const std::string& rowTypeName, const std::string& name) -> std::unique_ptr<DataTableBase> {
                            return std::make_unique<DataTable<T>>(rowTypeName, name);
                        });
    }
    bool HasDataRowType(std::string_view typeName) const { return FindRowType(typeName) != nullptr; }

    // A new empty table; null (logged) when the row type is not registered or the table exists.
    template <class T>
    DataTable<T>* CreateDataTable(std::string_view name = {}) {
        const RowType* rowType = FindRowType(typeid(T));
        return static_cast<DataTable<T>*>(rowType ? Create(*rowType, name) : LogUnregistered(typeid(T)));
    }
    DataTableBase* CreateDataTable(std::string_view rowTypeName, std::string_view name = {});

    template <class T>
    DataTable<T>* GetDataTable(std::string_view name = {}) const {
        const RowType* rowType = FindRowType(typeid(T));
        return rowType ? static_cast<DataTable<T>*>(Find(rowType->Name, name)) : nullptr;
    }
    DataTableBase* GetDataTable(std::string_view rowTypeName, std::string_view name = {}) const {
        return Find(rowTypeName, name);
    }
    template <class T>
    bool HasDataTable(std::string_view name = {}) const {
        return GetDataTable<T>(name) != nullptr;
    }
    template <class T>
    bool DestroyDataTable(std::string_view name = {}) {
        const RowType* rowType = FindRowType(typeid(T));
        return rowType && Destroy(rowType->Name, name);
    }
    // By row type name, for callers that know a table only by name (a failed load retried afresh).
    bool DestroyDataTable(std::string_view rowTypeName, std::string_view name = {}) { return Destroy(rowTypeName, name); }
    int Count() const { return static_cast<int>(m_Tables.size()); }

    // Reads the asset through the reader and parses it into the table: the binary form when the asset
    // name ends in ".bytes", the text form otherwise. Reports LoadDataTableSuccessEventArgs or
    // LoadDataTableFailureEventArgs (queued, with userData); a table destroyed before its asset arrives
    // is reported as a failure.
    void ReadData(DataTableBase& table, std::string dataTableAssetName, UserData userData = nullptr);

private:
    using TableFactory = std::function<std::unique_ptr<DataTableBase>(const std::string& rowTypeName, const std::string& name)>;
    struct RowType {
        std::string Name;
        std::type_index Type;
        TableFactory MakeTable;
    };

    bool Register(std::type_index type, std::string typeName, TableFactory makeTable);
    const RowType* FindRowType(std::string_view typeName) const;
    const RowType* FindRowType(std::type_index type) const;
    static DataTableBase* LogUnregistered(const std::type_info& type);
    DataTableBase* Create(const RowType& rowType, std::string_view name);
    DataTableBase* Find(std::string_view rowTypeName, std::string_view name) const;
    bool Destroy(std::string_view rowTypeName, std::string_view name);
    void OnAssetRead(const std::string& fullName, const std::string& assetName, AssetReadResult result, UserData userData);

    EventComponent& m_Events;
    AssetReader m_Reader;
    std::vector<RowType> m_RowTypes;                                           // registration order
    std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> m_Tables;  // by full name
    std::shared_ptr<bool> m_Lifetime = std::make_shared<bool>(true);  // lets late read callbacks see we are gone
};

}  // namespace appfw
