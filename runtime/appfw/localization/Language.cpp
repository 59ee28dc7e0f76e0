// Language names, in enumeration order so that a value indexes its name.
// Lookup by name is linear: it runs once per language switch or saved setting.
#include "runtime/appfw/localization/Language.h"

#include <array>

namespace appfw {
namespace {

// Converts between language values and their names through one compile-time table that both
// functions share. A name's position is its enumeration value: LanguageName indexes the table
// directly, and LanguageFromName casts the matching index back. Moving an entry therefore changes
// both directions at once.
constexpr std::array<std::string_view, 55> kNames = {
    "Unspecified", "Afrikaans",  "Albanian",       "Arabic",           "Basque",        "Belarusian",
    "Bulgarian",   "Catalan",    "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech",
    "Danish",      "Dutch",      "English",        "Estonian",         "Faroese",       "Finnish",
    "French",      "Georgian",   "German",         "Greek",            "Hebrew",        "Hungarian",
    "Icelandic",   "Indonesian", "Italian",        "Japanese",         "Korean",        "Latvian",
    "Lithuanian",  "Macedonian", "Malayalam",      "Norwegian",        "Persian",       "Polish",
    "PortugueseBrazil", "PortuguesePortugal", "Romanian", "Russian",   "SerboCroatian", "SerbianCyrillic",
    "SerbianLatin", "Slovak",    "Slovenian",      "Spanish",          "Swedish",       "Thai",
    "Turkish",     "Ukrainian",  "Vietnamese",     "Bengali",          "Filipino",      "Hindi",
    "Malay",
};
// Malay is 54, so the table must hold 55 entries. Only the size is checked, not the order or
// spelling.
static_assert(kNames.size() == static_cast<std::size_t>(Language::Malay) + 1);

}  // namespace

std::string_view LanguageName(Language language) {
    // A negative value wraps to a huge index, so the one upper-bound check covers both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Language> LanguageFromName(std::string_view name) {
    // The match is case-sensitive. "Unspecified" is found too and gives a value, unlike an unknown
    // name.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

}  // namespace appfw
