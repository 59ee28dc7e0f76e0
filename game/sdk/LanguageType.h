// The game's interface languages: the values the settings form offers and the names of the
// dictionary folders ("Localization/<name>/Dictionaries").
#pragma once

#include <optional>
#include <string_view>

#include "runtime/appfw/localization/Language.h"

namespace qk::main {

enum class LanguageType : int {
    ChineseSimplified = 1,
    English = 2,
    French = 3,
    German = 4,
    Spanish = 5,
    Japanese = 6,
    Russian = 7,
    Danish = 8,
    Italian = 9,
    Portuguese = 10,
    ChineseTraditional = 11,
    Arabic = 12,
    Korean = 13,
    Hindi = 14,
    Indonesian = 15,
    Filipino = 16,
    Bengali = 17,
    Vietnamese = 18,
    Czech = 19,
    Greek = 20,
    Finnish = 21,
    Hungarian = 22,
    Lithuanian = 23,
    Malay = 24,
    Dutch = 25,
    Polish = 26,
    Portuguese_BR = 27,
    Romanian = 28,
    Slovak = 29,
    Swedish = 30,
};

// The enumerator's name; empty for a value outside 1..30.
std::string_view LanguageTypeName(LanguageType language);
// The language of that name (exact), or nothing.
std::optional<LanguageType> LanguageTypeFromName(std::string_view name);
inline bool IsLanguageType(int value) { return value >= 1 && value <= 30; }
// The localisation component's value for the language (Portuguese is Portugal's, Portuguese_BR Brazil's);
// Unspecified for a value outside 1..30.
appfw::Language FrameworkLanguage(LanguageType language);

}  // namespace qk::main
