// The language names in the order of their values: the dictionary folder names and the text stored
// under "Setting.Language".
#include "game/sdk/LanguageType.h"

#include <array>

namespace qk::main {
namespace {

// Maps between language values and names through one table in which value v sits at index v - 1.
// LanguageTypeName and LanguageTypeFromName read it in opposite directions, and FrameworkLanguage
// goes through the name to reach the framework's own value. The order must follow the enum
// exactly, or names shift to the wrong languages.
constexpr std::array<std::string_view, 30> kNames{
    "ChineseSimplified", "English",  "French",     "German",    "Spanish",       "Japanese", "Russian",
    "Danish",            "Italian",  "Portuguese", "ChineseTraditional", "Arabic", "Korean",   "Hindi",
    "Indonesian",        "Filipino", "Bengali",    "Vietnamese", "Czech",        "Greek",    "Finnish",
    "Hungarian",         "Lithuanian", "Malay",    "Dutch",     "Polish",        "Portuguese_BR", "Romanian",
    "Slovak",            "Swedish"};

}  // namespace

std::string_view LanguageTypeName(LanguageType language) {
    const int value = static_cast<int>(language);
    return IsLanguageType(value) ? kNames[static_cast<std::size_t>(value - 1)] : std::string_view();
}

std::optional<LanguageType> LanguageTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<LanguageType>(i + 1);
    }
    return std::nullopt;
}

appfw::Language FrameworkLanguage(LanguageType language) {
    // The two Portuguese variants are mapped by hand ahead of the lookup by name; an empty or
    // unmatched name ends as Unspecified.
    if (language == LanguageType::Portuguese) return appfw::Language::PortuguesePortugal;
    if (language == LanguageType::Portuguese_BR) return appfw::Language::PortugueseBrazil;
    return appfw::LanguageFromName(LanguageTypeName(language)).value_or(appfw::Language::Unspecified);
}

}  // namespace qk::main
