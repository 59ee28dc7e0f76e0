// Reads a side-by-side JSON dictionary in one pass, without building a document: a document of
// ordered objects finds each member by a walk over those before it, which made a dictionary of a few
// hundred keys in thirty languages cost tens of milliseconds at every start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qk {

// One element of the dictionary's top array. A repeated key keeps its first place and takes its last
// value, as a parsed ordered object would.
struct DictionaryEntry {
    bool IsObject = false;
    // The members in file order; a member's text is empty when its value is not a text, number or
    // boolean (a number or boolean as written in compact JSON).
    std::vector<std::pair<std::string, std::optional<std::string>>> Members;
    // Where the member "Language" is in Members, when its value is a text.
    std::optional<std::size_t> Language;
};

// Entries of other languages than the one asked for hold no members after their "Language" one (an
// entry that names its language plainly holds that member only): only that language's texts are kept.
struct DictionaryRead {
    bool Parsed = false;
    std::string Error;  // the parser's message when not Parsed
    bool IsArray = false;
    std::vector<DictionaryEntry> Entries;
};

DictionaryRead ReadDictionary(std::string_view text, std::string_view language);

}  // namespace qk
