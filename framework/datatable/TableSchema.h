// The one declaration of a data table's columns (name, type, text cell), from which the row storage,
// the text and binary row parsers, the writers of the build tool and the named accessors all follow.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace qk {

enum class ColumnType { Int, Float, Bool, String, StringArray, IntArray };

// "integer", "float", ... for messages.
std::string_view ColumnTypeName(ColumnType type);
// "int", "float", "bool", "string", "string[]", "int[]": the type as the second header line of a text
// table file writes it; kUnreadCellTag marks a cell that is not read.
std::string_view ColumnTypeTag(ColumnType type);
inline constexpr std::string_view kUnreadCellTag = "comment";

// How many values of each kind a row holds. Array columns also keep their text form (the form the
// binary file stores) in a string slot after the plain string columns.
struct ColumnCounts {
    int Ints = 0;
    int Floats = 0;
    int Bools = 0;
    int Strings = 0;
    int StringArrays = 0;
    int IntArrays = 0;
};

// A column as a table declares it. Cell 0 means "the cell after the previous column's" (the first
// column of the common layout lands in cell 3: cell 0 is the marker, 1 the Id, 2 a description).
struct ColumnDecl {
    std::string_view Name;
    ColumnType Type;
    int Cell = 0;
};

// A column with everything the parsers need: its text cell, its slot in the storage of its kind, and
// for arrays the string slot of the text form.
struct ColumnInfo {
    std::string_view Name;
    ColumnType Type = ColumnType::Int;
    int Cell = 0;
    int Slot = 0;
    int TextSlot = -1;
};

inline constexpr int kIdCell = 1;
inline constexpr int kFirstColumnCell = 3;

// What the untyped parsers and writers see of a schema.
struct TableSchemaView {
    std::string_view Name;  // the table name, "SkinInfo"
    std::span<const ColumnInfo> Columns;  // declaration order = binary order
    ColumnCounts Counts;
    int LastCell = kIdCell;  // the highest text cell read; a line needs cells 0 .. LastCell
};

template <std::size_t N>
struct TableSchema {
    std::string_view Name;
    std::array<ColumnInfo, N> Columns{};
    ColumnCounts Counts{};
    int LastCell = kIdCell;

    constexpr TableSchemaView View() const { return {Name, Columns, Counts, LastCell}; }
};

namespace schema_detail {

consteval int& CountOf(ColumnCounts& counts, ColumnType type) {
    switch (type) {
        case ColumnType::Int: return counts.Ints;
        case ColumnType::Float: return counts.Floats;
        case ColumnType::Bool: return counts.Bools;
        case ColumnType::String: return counts.Strings;
        case ColumnType::StringArray: return counts.StringArrays;
        case ColumnType::IntArray: return counts.IntArrays;
    }
    throw "unknown column type";
}

// Fails to compile (a throw in a constant evaluation) when a cell is not after the previous one, a
// column takes the Id or description cell, or a name is empty, "Id" or repeated.
template <std::size_t N>
consteval TableSchema<N> Resolve(std::string_view name, const std::array<ColumnDecl, N>& decls) {
    TableSchema<N> schema{name};
    int cell = kFirstColumnCell - 1;
    int previousCell = kIdCell;
    for (std::size_t i = 0; i < N; ++i) {
        const ColumnDecl& decl = decls[i];
        cell = decl.Cell != 0 ? decl.Cell : cell + 1;
        if (cell <= previousCell || cell <= kIdCell) throw "column cells must rise and come after the Id";
        if (decl.Name.empty() || decl.Name == "Id") throw "a column needs its own name";
        for (std::size_t j = 0; j < i; ++j) {
            if (decls[j].Name == decl.Name) throw "column names must be unique";
        }
        ColumnInfo& column = schema.Columns[i];
        column.Name = decl.Name;
        column.Type = decl.Type;
        column.Cell = cell;
        column.Slot = CountOf(schema.Counts, decl.Type)++;
        previousCell = cell;
    }
    for (ColumnInfo& column : schema.Columns) {
        if (column.Type == ColumnType::StringArray || column.Type == ColumnType::IntArray) {
            column.TextSlot = schema.Counts.Strings++;
        }
    }
    schema.LastCell = previousCell;
    return schema;
}

}  // namespace schema_detail

// A table's schema: MakeSchema("SkinInfo", {{"IconAsset", ColumnType::IntArray}, ...}). Columns take
// the cells from 3 on unless one gives its own cell, after which numbering goes on from there.
template <std::size_t N>
consteval TableSchema<N> MakeSchema(std::string_view name, const ColumnDecl (&columns)[N]) {
    std::array<ColumnDecl, N> decls{};
    for (std::size_t i = 0; i < N; ++i) decls[i] = columns[i];
    return schema_detail::Resolve<N>(name, decls);
}
// A schema whose first columns are declared once for several tables (`shared`), then its own.
template <std::size_t N, std::size_t M>
consteval TableSchema<N + M> MakeSchema(std::string_view name, const ColumnDecl (&shared)[N],
                                        const ColumnDecl (&own)[M]) {
    std::array<ColumnDecl, N + M> decls{};
    for (std::size_t i = 0; i < N; ++i) decls[i] = shared[i];
    for (std::size_t i = 0; i < M; ++i) decls[N + i] = own[i];
    return schema_detail::Resolve<N + M>(name, decls);
}
// A table whose rows hold only their Id.
consteval TableSchema<0> MakeSchema(std::string_view name) { return {name}; }

}  // namespace qk
