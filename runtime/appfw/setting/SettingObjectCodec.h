// How a saved record becomes the JSON text stored under its setting key, and back. The default goes
// through nlohmann::json and the record's to_json/from_json; a record type may specialise the codec.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace appfw {

template <class T>
struct SettingObjectCodec {
    static std::string Write(const T& value) { return nlohmann::json(value).dump(); }
    // False when the text is not JSON or does not fit T; value may then be partly filled.
    static bool Read(std::string_view text, T& value) {
        try {
            nlohmann::json::parse(text).get_to(value);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
};

}  // namespace appfw
