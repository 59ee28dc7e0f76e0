// How records become JSON text and back, for the settings store, the native side and the server:
// members named after the record's fields, absent members keeping their defaults, order as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/core/QKDebug.h"
#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"
#include "runtime/appfw/setting/SettingObjectCodec.h"

namespace qk {

// A record opts in with ReadJson(appfw::JsonReader&, T&) and WriteJson(appfw::OrderedJson&, const T&)
// next to its type. Include this header wherever a record is stored in the settings store: it makes
// the store read and write such records with these rules.
class MapperJsonHelper {
public:
    template <appfw::JsonWritableRecord T>
    static std::string ToJson(const T& obj) {
        return appfw::ToJsonText(appfw::ToJson(obj));
    }
    // The record, or nothing when the text is not JSON or a member has the wrong type (logged with
    // the record's type and the member's path).
    template <appfw::JsonRecord T>
    static std::optional<T> ToObject(std::string_view json) {
        T value{};
        std::string error;
        if (appfw::ReadJsonText(json, appfw::ReadableTypeName(typeid(T)), value, error)) return value;
        QKDebug::Error("MapperJsonHelper: " + error);
        return std::nullopt;
    }
};

}  // namespace qk

// The settings store's codec for such records.
template <class T>
requires appfw::JsonRecord<T> && appfw::JsonWritableRecord<T>
struct appfw::SettingObjectCodec<T> {
    static std::string Write(const T& value) { return qk::MapperJsonHelper::ToJson(value); }
    // False (the settings component names the key in its log) when the text does not read as a T.
    static bool Read(std::string_view text, T& value) {
        std::optional<T> read = qk::MapperJsonHelper::ToObject<T>(text);
        if (read) value = std::move(*read);
        return read.has_value();
    }
};
