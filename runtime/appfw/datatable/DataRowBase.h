// Base of every data-table row class: an integer Id unique in its table, filled once by one of the two
// parse operations (a text line or a binary record) and read-only afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/appfw/base/AssetRead.h"

namespace appfw {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;

    virtual int Id() const = 0;
    // Fills the row from one line of the text form; false for malformed input (a bad number or
    // boolean, a missing cell), which fails the whole table.
    virtual bool ParseDataRow(std::string_view dataRowText, UserData userData) = 0;
    // Fills the row from one record of the binary form (the bytes of that record only); false for
    // malformed input, a read past the record's end included.
    virtual bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, UserData userData) = 0;
};

}  // namespace appfw
