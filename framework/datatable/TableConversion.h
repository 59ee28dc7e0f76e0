// Whole-table conversion between the two file forms for any schema: what the build tool runs to make
// the binary tables from the text ones, and to dump a binary table back to text for reading.
#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/TableSchema.h"

namespace qk {

// Reads the text table as the game does (the framework's line framing, a UTF-8 byte-order mark at the
// start skipped, the row rules, repeated Ids failing) and writes every row as a binary record in file
// order. False with error naming the line and the column at the first bad row.
bool ConvertTextTableToBinary(const TableSchemaView& schema, std::string_view text, std::string& bytes,
                              std::string& error);

// Reads the binary table as the game does and writes it as text: the column-name and column-type
// header lines, then one line per record, LF line ends; unread cells are left empty. False with error
// naming the record and the column at the first bad record or a value without a text form.
bool ConvertBinaryTableToText(const TableSchemaView& schema, std::string_view bytes, std::string& text,
                              std::string& error);

}  // namespace qk
