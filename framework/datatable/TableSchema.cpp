// Names of the column types: for messages, and the tags of a text table file's type header line.
// Kept out of the header so that the schema header holds only the constant schema machinery.
#include "framework/datatable/TableSchema.h"

namespace qk {

std::string_view ColumnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Int: return "integer";
        case ColumnType::Float: return "float";
        case ColumnType::Bool: return "boolean";
        case ColumnType::String: return "string";
        case ColumnType::StringArray: return "string array";
        case ColumnType::IntArray: return "integer array";
    }
    return "value";
}

std::string_view ColumnTypeTag(ColumnType type) {
    switch (type) {
        case ColumnType::Int: return "int";
        case ColumnType::Float: return "float";
        case ColumnType::Bool: return "bool";
        case ColumnType::String: return "string";
        case ColumnType::StringArray: return "string[]";
        case ColumnType::IntArray: return "int[]";
    }
    return "value";
}

}  // namespace qk
