// Text tests of the framework: empty checks and the removal of white space, as names and codes typed by
// players or read from tables need them.
#pragma once

#include <string>
#include <string_view>

namespace qk {

struct QKStringExt {
    // A text that is none reads as empty here: the game keeps texts as values.
    static bool IsNullOrEmpty(std::string_view target) { return target.empty(); }
    // The UTF-8 text without any white-space character: the ASCII blanks, tabs and line breaks and
    // the Unicode spaces and separators (U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
    // U+202F, U+205F, U+3000). Everything else, ill-formed bytes included, is kept as it is.
    static std::string RemoveWhitespace(std::string_view target);
};

}  // namespace qk
