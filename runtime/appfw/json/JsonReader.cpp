// Error bookkeeping of JsonReader: messages carry the member path so that one log line says which
// record and which member failed.
#include "runtime/appfw/json/JsonReader.h"

namespace appfw {

std::string JsonReader::ErrorText() const {
    std::string text;
    for (const std::string& error : m_errors) {
        if (!text.empty()) text += "; ";
        text += error;
    }
    return text;
}

void JsonReader::AddErrorAt(const std::string& path, std::string_view message) {
    m_errors.push_back((path.empty() ? std::string("(root)") : path) + ": " + std::string(message));
}

bool JsonReader::Expect(bool matches, const JsonValue& json, const std::string& path, const char* expected) {
    if (!matches) AddErrorAt(path, std::string("expected ") + expected + ", found " + json.type_name());
    return matches;
}

std::string JsonReader::ChildPath(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
}

}  // namespace appfw
