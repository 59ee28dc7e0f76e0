// The two forms of one data-table row, for any schema: reading a text line or a binary record into a
// row's slots, and writing a row back out in either form (the build tool's conversion and dump).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/datatable/RowSlots.h"
#include "framework/datatable/TableSchema.h"

namespace qk {

// Text line: cells split at tabs and quote-trimmed; the Id from cell 1 and every column from its cell.
// Cells after the last one read are ignored; a missing cell or a value that breaks its type's rule
// fails, with error naming the column and the cell.
bool ReadTextRow(const TableSchemaView& schema, std::string_view line, const RowSlots& row, std::string& error);

// Binary record: the Id, then every column in declaration order (integers 7-bit encoded, floats 4 bytes
// little-endian, booleans 1 byte, strings and arrays as a counted string). Reading past the record's
// end, a 7-bit integer of more than 5 bytes or an array text that breaks its rule fails, with error
// naming the column and its byte offset; bytes left after the last column are ignored.
bool ReadBinaryRow(const TableSchemaView& schema, std::span<const std::uint8_t> record, const RowSlots& row,
                   std::string& error);

// Appends the row as one binary record (without its length prefix).
void WriteBinaryRow(const TableSchemaView& schema, const ConstRowSlots& row, std::string& record);

// Appends the row as one text line (without a line end): cells 0 to the last cell read, the unread
// ones empty. False when a value has no text form that reads back the same (a string holding a tab or
// a line end or starting or ending with a double quote, a float that is not finite).
bool WriteTextRow(const TableSchemaView& schema, const ConstRowSlots& row, std::string& line, std::string& error);

}  // namespace qk
