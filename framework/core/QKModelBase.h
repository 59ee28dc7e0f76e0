// The base of the data-table rows and of the JSON records exchanged with the native side and the
// server: an id, an error code, and the conversions from and to JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/MapperJsonHelper.h"
#include "runtime/appfw/datatable/DataRowBase.h"

namespace qk {

// Table rows override both ParseDataRow operations; JSON records keep the ones here, which refuse.
// Neither the id nor the error code is a JSON member unless a record writes it itself.
class QKModelBase : public appfw::DataRowBase {
public:
    int ErrorCode = 0;  // of a reply or callback; 0 when none (the server client sets it)

    int Id() const override { return m_Id; }
    // False with an error: the record is not a data-table row.
    bool ParseDataRow(std::string_view dataRowText, appfw::UserData userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, appfw::UserData userData) override;

    // The record read from JSON text, or nothing (logged) when the text does not read as a T.
    template <class T>
    static std::optional<T> Create(std::string_view dataStr) {
        return MapperJsonHelper::ToObject<T>(dataStr);
    }
    // The record as JSON text.
    template <class T>
    static std::string Serialization(const T& record) {
        return MapperJsonHelper::ToJson(record);
    }
    // The record as JSON text by the JSON mapper. The game has one JSON layer, so both writers give the
    // same text; this one is for callers that ask for the mapper by name.
    template <class T>
    static std::string Serialization2(const T& record) {
        return Serialization(record);
    }

protected:
    int m_Id = 0;
};

}  // namespace qk
