// UTF-8 checks for text that arrives as bytes (decompressed replies, files): valid means no
// overlong forms, no surrogates and nothing above U+10FFFF.
#pragma once

#include <string>
#include <string_view>

namespace appfw {

struct Utf8 {
    static bool IsValid(std::string_view bytes);
    // The text with each ill-formed sequence (its longest valid start, or one stray byte) replaced
    // by U+FFFD, as a UTF-8 decoder that does not fail reads it.
    static std::string ReplaceInvalid(std::string_view bytes);
};

}  // namespace appfw
