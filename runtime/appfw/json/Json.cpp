// Exception-free wrappers around nlohmann::json's parser and writer: the library's exceptions stop
// here and become results.
#include "runtime/appfw/json/Json.h"

namespace appfw {

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    try {
        result.value = JsonValue::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const JsonValue::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string ToJsonText(const OrderedJson& value, int indent) {
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace appfw
