// The device's language as the engine reports it, read on the desktop from the POSIX locale.
// The game maps these values onto its own language list by name.
#pragma once

#include <string>
#include <string_view>

namespace engine {

#define ENGINE_SYSTEM_LANGUAGES(X)                                                                        \
    X(Afrikaans) X(Arabic) X(Basque) X(Belarusian) X(Bulgarian) X(Catalan) X(Chinese) X(Czech) X(Danish)  \
    X(Dutch) X(English) X(Estonian) X(Faroese) X(Finnish) X(French) X(German) X(Greek) X(Hebrew)          \
    X(Hungarian) X(Icelandic) X(Indonesian) X(Italian) X(Japanese) X(Korean) X(Latvian) X(Lithuanian)     \
    X(Norwegian) X(Polish) X(Portuguese) X(Romanian) X(Russian) X(SerboCroatian) X(Slovak) X(Slovenian)   \
    X(Spanish) X(Swedish) X(Thai) X(Turkish) X(Ukrainian) X(Vietnamese) X(ChineseSimplified)              \
    X(ChineseTraditional) X(Hindi) X(Unknown)

enum class SystemLanguage {
#define ENGINE_SYSTEM_LANGUAGE_ENUM(name) name,
    ENGINE_SYSTEM_LANGUAGES(ENGINE_SYSTEM_LANGUAGE_ENUM)
#undef ENGINE_SYSTEM_LANGUAGE_ENUM
};

// "ChineseSimplified", "English", ...
std::string_view SystemLanguageName(SystemLanguage language);

// A locale name "language[_TERRITORY][.codeset][@modifier]" ("zh_TW.UTF-8", "pt_BR", "de-AT") to its
// language. Chinese is split by script or else territory: Hant, TW, HK and MO are traditional, Hans,
// CN and SG simplified, plain "zh" is Chinese. "C", "POSIX", empty and unknown codes give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of the process's messages: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage DetectSystemLanguage();

// A locale name to the culture name it stands for: "en_US.UTF-8" is "en-US", "zh_Hant_TW" is
// "zh-Hant-TW", "de" is "de". "C", "POSIX" and empty give the invariant culture's empty name.
std::string CultureNameFromLocale(std::string_view locale);

// The culture of the process, from the same locale variables as DetectSystemLanguage.
std::string CurrentCultureName();

}  // namespace engine
