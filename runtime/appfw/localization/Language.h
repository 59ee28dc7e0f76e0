// The framework's language enumeration: what the localisation component's current language and the
// device language are expressed in. Names are the folder names of the dictionaries
// ("Localization/English/Dictionaries"); the game maps its own language list onto them by name.
#pragma once

#include <optional>
#include <string_view>

namespace appfw {

enum class Language {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerboCroatian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    // Languages the game offers beyond the usual list; appended, so the values above never move.
    Bengali,
    Filipino,
    Hindi,
    Malay,
};

// The enumeration name ("English"); "Unspecified" for values outside the enumeration.
std::string_view LanguageName(Language language);
// The language of that exact name, or nothing.
std::optional<Language> LanguageFromName(std::string_view name);

}  // namespace appfw
