// A quick pass over a side-by-side dictionary that splits its top array into elements and names each
// object's language, checking the JSON on the way without building a value: at start-up only the
// player's language needs a real parse, the other languages' texts (most of the file) are only looked at.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qk {

struct DictionaryElement {
    std::string_view Text;  // the element as written
    bool IsObject = false;
    // The object's language, when it is told plainly: one member "Language" whose value is a text
    // without escapes, and no member name with an escape (which might spell "Language" too).
    std::optional<std::string_view> PlainLanguage;
};

// The top array's elements; none when the text is not an array or the pass is not sure the text is
// valid JSON (it is stricter than the parser: rare forms such as escaped surrogates, exponents, very
// deep nesting or a byte order mark send the text to the full parse, which reports what is wrong).
std::optional<std::vector<DictionaryElement>> ScanDictionary(std::string_view text);

}  // namespace qk
