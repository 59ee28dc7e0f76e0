// Locale codes (ISO 639 language, ISO 3166 territory) to the engine's device languages.
// Lookups are linear over a few dozen entries; the language is read once at start-up.
#include "runtime/engine/device/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "runtime/engine/device/AsciiText.h"

namespace engine {
namespace {

// Maps POSIX locale names to a SystemLanguage value or a culture name by cutting them into parts
// at '_' and '-'. ProcessLocale supplies the text for DetectSystemLanguage and CurrentCultureName,
// and the two FromLocale functions do the parsing without reading the environment. Both drop
// codeset and modifier before splitting. Chinese leaves the code table and goes through
// ChineseVariant, because its result depends on the later parts. The names here expand from the
// same list as the enum, so an enum value is the index of its name.
constexpr std::string_view kNames[] = {
#define ENGINE_SYSTEM_LANGUAGE_NAME(name) #name,
    ENGINE_SYSTEM_LANGUAGES(ENGINE_SYSTEM_LANGUAGE_NAME)
#undef ENGINE_SYSTEM_LANGUAGE_NAME
};

using L = SystemLanguage;
// Old and new codes both appear in the wild: "iw" and "he", "in" and "id"; Norwegian has three.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"cs", L::Czech},      {"da", L::Danish},
    {"nl", L::Dutch},     {"en", L::English},    {"et", L::Estonian},   {"fo", L::Faroese},
    {"fi", L::Finnish},   {"fr", L::French},     {"de", L::German},     {"el", L::Greek},
    {"he", L::Hebrew},    {"iw", L::Hebrew},     {"hu", L::Hungarian},  {"is", L::Icelandic},
    {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},   {"ja", L::Japanese},
    {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian}, {"no", L::Norwegian},
    {"nb", L::Norwegian}, {"nn", L::Norwegian},  {"pl", L::Polish},     {"pt", L::Portuguese},
    {"ro", L::Romanian},  {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian},
    {"es", L::Spanish},   {"sv", L::Swedish},    {"th", L::Thai},       {"tr", L::Turkish},
    {"uk", L::Ukrainian}, {"vi", L::Vietnamese}, {"hi", L::Hindi},
};

// Compared without regard to case, so "TW" and "tw" both match. The two territory lists must not
// overlap, or the simplified one would win.
constexpr std::string_view kTraditionalTerritories[] = {"tw", "hk", "mo"};
constexpr std::string_view kSimplifiedTerritories[] = {"cn", "sg"};

template <std::size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view value) {
    for (std::string_view item : list)
        if (EqualsIgnoringAsciiCase(item, value)) return true;
    return false;
}

// The Chinese variant from the parts after the language code ("Hant_TW", "CN", "Hans"): a script
// decides over a territory ("zh_Hans_HK" is simplified).
SystemLanguage ChineseVariant(std::string_view rest) {
    // Holds the answer as long as no script is found. In "TW_Hans" the first part sets
    // traditional, then "Hans" returns simplified at once.
    SystemLanguage byTerritory = L::Chinese;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("_-");
        const std::string_view part = rest.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0, rest would keep its whole text and the
        // loop would never end.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (EqualsIgnoringAsciiCase(part, "hant")) return L::ChineseTraditional;
        if (EqualsIgnoringAsciiCase(part, "hans")) return L::ChineseSimplified;
        if (Contains(kTraditionalTerritories, part)) byTerritory = L::ChineseTraditional;
        if (Contains(kSimplifiedTerritories, part)) byTerritory = L::ChineseSimplified;
    }
    return byTerritory;
}

// The first set of LC_ALL, LC_MESSAGES and LANG; empty when none is.
std::string_view ProcessLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset. The returned view points into the
        // environment, so use it before a variable is changed.
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A value outside the enum gets the name of Unknown; the recursion ends there because Unknown
    // is itself in the list.
    return index < std::size(kNames) ? kNames[index] : SystemLanguageName(L::Unknown);
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Has to come before the split: "zh_TW.UTF-8" would otherwise yield the parts "TW.UTF" and
    // "8", and the territory would be missed.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t split = locale.find_first_of("_-");
    const std::string_view code = locale.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // Tested ahead of the table, which has no "zh" entry. For other languages rest is ignored:
    // "pt_BR" and "pt_PT" are both Portuguese.
    if (EqualsIgnoringAsciiCase(code, "zh")) return ChineseVariant(rest);
    // The whole code has to match, so "fil" is not taken for "fi".
    for (const auto& [name, language] : kCodes)
        if (EqualsIgnoringAsciiCase(code, name)) return language;
    return L::Unknown;
}

// With none of the variables set the empty locale matches no code and gives Unknown.
SystemLanguage DetectSystemLanguage() { return SystemLanguageFromLocale(ProcessLocale()); }

std::string CultureNameFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Compared after the codeset is cut off, so "C.UTF-8" gives the empty name too. The comparison
    // is case-sensitive.
    if (locale == "C" || locale == "POSIX") return {};
    std::string name;
    bool first = true;
    while (!locale.empty()) {
        const std::size_t end = locale.find_first_of("_-");
        std::string part(locale.substr(0, end));
        locale = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
        // Language lower case, a four-letter script capitalised, a territory upper case.
        for (std::size_t i = 0; i < part.size(); ++i) {
            const bool upper = !first && (part.size() != 4 || i == 0);
            // toupper and tolower are undefined for negative values other than EOF, hence the
            // casts to unsigned char.
            part[i] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(part[i])))
                            : static_cast<char>(std::tolower(static_cast<unsigned char>(part[i])));
        }
        // The separator goes in front of each part but the first, so '_' and '-' both come out as
        // '-': "zh_hant_tw" becomes "zh", "zh-Hant", "zh-Hant-TW".
        if (!first) name += '-';
        name += part;
        first = false;
    }
    return name;
}

std::string CurrentCultureName() { return CultureNameFromLocale(ProcessLocale()); }

}  // namespace engine
