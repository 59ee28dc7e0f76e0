// Tolerant reading of records from JSON: absent (or null) members keep the field's default,
// unknown members are ignored, and a member of the wrong type is an error the caller sees, never
// an exception. Records opt in with `void ReadJson(JsonReader&, Record&)` next to their type.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/appfw/json/Json.h"

namespace appfw {

class JsonReader;


// A record type readable with JsonReader: ReadJson found next to the type by argument lookup.
template <class T>
concept JsonRecord = requires(JsonReader& reader, T& value) { ReadJson(reader, value); };

// Reads from one JSON value (usually an object). The reader borrows the value: use it while the
// value lives. Errors carry the path of the member ("PlayerData.mSkins[2]").
class JsonReader {
public:
    JsonReader(const JsonValue& value, std::string path) : m_value(value), m_path(std::move(path)) {}

    const JsonValue& Value() const { return m_value; }
    const std::string& Path() const { return m_path; }

    // Member `name` into field. Absent or null: field unchanged, true. Wrong type, out of the
    // field's range, or a nested record or list with any error: the error is recorded, field
    // unchanged (as a whole, for records and lists), false.
    template <class T>
    bool Read(std::string_view name, T& field);
    // The reader's whole value into target, by the same rules (target changes only on success).
    template <class T>
    bool ReadAll(T& target) {
        return Convert(m_value, m_path, target);
    }

    bool Ok() const { return m_errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // All errors joined by "; ", for one log line.
    std::string ErrorText() const;
    // Records "<path>: message"; for the checks a record makes itself.
    void AddError(std::string_view message) { AddErrorAt(m_path, message); }

private:
    template <class T>
    bool Convert(const JsonValue& json, const std::string& path, T& out);
    template <class T>
    bool ConvertInteger(const JsonValue& json, const std::string& path, T& out);
    void AddErrorAt(const std::string& path, std::string_view message);
    bool Expect(bool matches, const JsonValue& json, const std::string& path, const char* expected);
    std::string ChildPath(std::string_view name) const;

    const JsonValue& m_value;
    std::string m_path;
    std::vector<std::string> m_errors;
    bool m_reportedNotObject = false;
};

template <class T>
bool JsonReader::Read(std::string_view name, T& field) {
    if (!m_value.is_object()) {
        if (!m_reportedNotObject) Expect(false, m_value, m_path, "an object");
        m_reportedNotObject = true;
        return false;
    }
    const auto it = m_value.find(name);
    if (it == m_value.end() || it->is_null()) return true;
    return Convert(*it, ChildPath(name), field);
}

template <class T>
bool JsonReader::ConvertInteger(const JsonValue& json, const std::string& path, T& out) {
    using Limits = std::numeric_limits<T>;
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return Expect(false, json, path, "an integer in range");
        out = static_cast<T>(v);
        return true;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) return Expect(false, json, path, "an integer in range");
        } else if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max())) {
            return Expect(false, json, path, "an integer in range");
        }
        out = static_cast<T>(v);
        return true;
    }
    // Writers that keep every number as a double write whole numbers as 3.0.
    if (json.is_number_float()) {
        const double v = json.get<double>();
        const double upper = std::ldexp(1.0, Limits::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (std::trunc(v) != v || v < lower || v >= upper) return Expect(false, json, path, "a whole number in range");
        out = static_cast<T>(v);
        return true;
    }
    return Expect(false, json, path, "an integer");
}

template <class T>
bool JsonReader::Convert(const JsonValue& json, const std::string& path, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!Expect(json.is_boolean(), json, path, "a boolean")) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ConvertInteger(json, path, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ConvertInteger(json, path, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!Expect(json.is_number(), json, path, "a number")) return false;
        const double v = json.get<double>();
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            return Expect(false, json, path, "a number in range");
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!Expect(json.is_string(), json, path, "a string")) return false;
        out = json.get<std::string>();
        return true;
    } else if constexpr (json_internal::IsList<T>::value) {
        if (!Expect(json.is_array(), json, path, "an array")) return false;
        T items(json.size());
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            ok = Convert(json[i], path + "[" + std::to_string(i) + "]", item) && ok;
            items[i] = std::move(item);
        }
        if (ok) out = std::move(items);
        return ok;
    } else {
        static_assert(JsonRecord<T>, "give the type a ReadJson(JsonReader&, T&) next to it");
        JsonReader child(json, path);
        T copy = out;
        ReadJson(child, copy);
        for (std::string& error : child.m_errors) m_errors.push_back(std::move(error));
        if (!child.Ok()) return false;
        out = std::move(copy);
        return true;
    }
}

// Parses text and reads it as a whole into value, which changes only on success. `what` names the
// record in the error text ("GoodsData: ...").
template <class T>
bool ReadJsonText(std::string_view text, std::string_view what, T& value, std::string& error) {
    const JsonParseResult parsed = ParseJson(text);
    if (!parsed.ok) {
        error = std::string(what) + ": " + parsed.error;
        return false;
    }
    JsonReader reader(parsed.value, std::string(what));
    if (reader.ReadAll(value)) return true;
    error = reader.ErrorText();
    return false;
}

}  // namespace appfw
