// SHA-256 of a text, as lower-case hex: names that stand for web addresses (the picture cache's files),
// where a short hash's collisions would show one address's content for another.
#pragma once

#include <string>
#include <string_view>

namespace qk {

// 64 hex digits. Any thread.
std::string Sha256Hex(std::string_view bytes);

}  // namespace qk
