// The base of the game's data-table row classes: typed storage laid out from the table's schema, both
// row parsers, and the named accessors that the row classes' read-only properties are written with.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKModelBase.h"
#include "framework/datatable/RowFormat.h"
#include "framework/datatable/TableSchema.h"

namespace qk {

// A column name given as a template argument: Int<"SkinId">().
template <std::size_t N>
struct ColumnName {
    char Text[N]{};
    consteval ColumnName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = text[i];
    }
    constexpr std::string_view View() const { return {Text, N - 1}; }
};

// Logs why a row of the table failed to parse, naming the row class, the column and the cell or byte.
void LogDataRowFailure(std::string_view tableName, const std::string& error);

// Rows are filled once by one parse and read-only afterwards (the table owns them). The named
// accessors are checked when compiled: a name missing from the schema, or asked for as another type,
// does not build.
template <const auto& TableSchemaOfRow>
class QKDataRow : public QKModelBase {
public:
    static constexpr TableSchemaView Schema = TableSchemaOfRow.View();

    bool ParseDataRow(std::string_view dataRowText, appfw::UserData userData) override {
        std::string error;
        if (ReadTextRow(Schema, dataRowText, Slots(), error)) return true;
        LogDataRowFailure(Schema.Name, error);
        return false;
    }
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, appfw::UserData userData) override {
        std::string error;
        if (ReadBinaryRow(Schema, dataRowBytes, Slots(), error)) return true;
        LogDataRowFailure(Schema.Name, error);
        return false;
    }

    // Every value, for writing the row out again.
    ConstRowSlots Values() const {
        return {m_Id, m_Ints, m_Floats, m_Bools, m_Strings, m_StringArrays, m_IntArrays};
    }

protected:
    template <ColumnName Name>
    int Int() const {
        return m_Ints[SlotOf<Name, ColumnType::Int>()];
    }
    template <ColumnName Name>
    float Float() const {
        return m_Floats[SlotOf<Name, ColumnType::Float>()];
    }
    template <ColumnName Name>
    bool Bool() const {
        return m_Bools[SlotOf<Name, ColumnType::Bool>()];
    }
    template <ColumnName Name>
    const std::string& String() const {
        return m_Strings[SlotOf<Name, ColumnType::String>()];
    }
    template <ColumnName Name>
    const std::vector<std::string>& StringArray() const {
        return m_StringArrays[SlotOf<Name, ColumnType::StringArray>()];
    }
    template <ColumnName Name>
    const std::vector<int>& IntArray() const {
        return m_IntArrays[SlotOf<Name, ColumnType::IntArray>()];
    }

private:
    template <ColumnName Name, ColumnType Type>
    static consteval int SlotOf() {
        for (const ColumnInfo& column : TableSchemaOfRow.Columns) {
            if (column.Name != Name.View()) continue;
            if (column.Type != Type) throw "the column has another type";
            return column.Slot;
        }
        throw "the schema has no such column";
    }

    RowSlots Slots() { return {&m_Id, m_Ints, m_Floats, m_Bools, m_Strings, m_StringArrays, m_IntArrays}; }

    static constexpr ColumnCounts kCounts = TableSchemaOfRow.Counts;
    std::array<int, kCounts.Ints> m_Ints{};
    std::array<float, kCounts.Floats> m_Floats{};
    std::array<bool, kCounts.Bools> m_Bools{};
    std::array<std::string, kCounts.Strings> m_Strings{};
    std::array<std::vector<std::string>, kCounts.StringArrays> m_StringArrays{};
    std::array<std::vector<int>, kCounts.IntArrays> m_IntArrays{};
};

}  // namespace qk
