// A loaded data table of row type T: the lookups the game makes (by Id, all rows, rows meeting a
// condition, the first such row), every listing in file order.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/appfw/datatable/DataTableBase.h"

namespace appfw {

void LogMissingDataRowCondition(const std::string& tableName);

template <class T>
class DataTable final : public DataTableBase {
    static_assert(std::is_base_of_v<DataRowBase, T>, "data-table rows derive from DataRowBase");

public:
    using Condition = std::function<bool(const T& row)>;

    DataTable(std::string rowTypeName, std::string name)
        : DataTableBase(std::move(rowTypeName), std::move(name), [] { return std::make_unique<T>(); }) {}

    // The row with that Id, or null.
    const T* GetDataRow(int id) const { return static_cast<const T*>(FindRow(id)); }

    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> results;
        GetAllDataRows(results);
        return results;
    }
    // Appends every row to results.
    void GetAllDataRows(std::vector<const T*>& results) const {
        results.reserve(results.size() + Rows().size());
        for (const auto& row : Rows()) results.push_back(static_cast<const T*>(row.get()));
    }

    // The rows meeting the condition. A missing condition is logged and gives nothing.
    std::vector<const T*> GetDataRows(const Condition& condition) const {
        std::vector<const T*> results;
        GetDataRows(condition, results);
        return results;
    }
    // Appends the rows meeting the condition to results.
    void GetDataRows(const Condition& condition, std::vector<const T*>& results) const {
        if (!condition) return LogMissingDataRowCondition(FullName());
        for (const auto& row : Rows()) {
            const T& typed = static_cast<const T&>(*row);
            if (condition(typed)) results.push_back(&typed);
        }
    }
    // The first row meeting the condition, or null.
    const T* GetDataRow(const Condition& condition) const {
        if (!condition) {
            LogMissingDataRowCondition(FullName());
            return nullptr;
        }
        for (const auto& row : Rows()) {
            const T& typed = static_cast<const T&>(*row);
            if (condition(typed)) return &typed;
        }
        return nullptr;
    }

    // Adds a row built and parsed by the caller; false when its Id is already in the table.
    bool AddDataRow(std::unique_ptr<T> row) {
        std::string error;
        return row && AddRow(std::move(row), error);
    }
    using DataTableBase::AddDataRow;
};

}  // namespace appfw
