// Header fields of web requests and replies, and the case-insensitive name match HTTP asks for
// ("Date", "date" and "DATE" name the same header).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebHeader {
    std::string Name;
    std::string Value;
};

// ASCII case-insensitive comparison of header names.
bool HeaderNameEquals(std::string_view a, std::string_view b);

// The first header called name, or null. The pointer lives as long as the vector is unchanged.
const WebHeader* FindHeader(const std::vector<WebHeader>& headers, std::string_view name);

}  // namespace engine
