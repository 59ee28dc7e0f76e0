// The language names and the reading of the saved language text.
#include "game/startup/LaunchLanguage.h"

#include <array>
#include <charconv>

namespace qk::main {
namespace {

constexpr std::array<std::string_view, GameLanguage::Count + 1> kNames = {
    "",          "ChineseSimplified", "English",   "French",     "German",    "Spanish",
    "Japanese",  "Russian",           "Danish",    "Italian",    "Portuguese", "ChineseTraditional",
    "Arabic",    "Korean",            "Hindi",     "Indonesian", "Filipino",   "Bengali",
    "Vietnamese", "Czech",            "Greek",     "Finnish",    "Hungarian",  "Lithuanian",
    "Malay",     "Dutch",             "Polish",    "Portuguese_BR", "Romanian", "Slovak",
    "Swedish",
};

}  // namespace

std::string_view GameLanguage::Name(int language) {
    return language >= 1 && language <= Count ? kNames[static_cast<std::size_t>(language)] : std::string_view{};
}

std::string GameLanguage::DictionaryAsset(int language) {
    return "Assets/GameMain/QKResources/Localization/" + std::string(Name(language)) + "/Dictionaries/Default.json";
}

LaunchLanguageChoice ResolveLaunchLanguage(std::string_view saved) {
    if (saved == "PortuguesePortugal") saved = "Portuguese";
    LaunchLanguageChoice choice;
    if (saved.empty()) {
        choice.WriteEnglish = true;
        return choice;
    }
    for (int language = 1; language <= GameLanguage::Count; ++language) {
        if (GameLanguage::Name(language) == saved) {
            choice.Language = language;
            return choice;
        }
    }
    long long number = 0;
    const char* end = saved.data() + saved.size();
    const auto [stop, code] = std::from_chars(saved.data(), end, number);
    if (code == std::errc() && stop == end) {
        if (number >= 1 && number <= GameLanguage::Count) {
            choice.Language = static_cast<int>(number);
        } else {
            choice.WriteEnglish = true;
        }
        return choice;
    }
    choice.Language = GameLanguage::ChineseSimplified;
    choice.Error = "Requested value '" + std::string(saved) + "' was not found.";
    return choice;
}

}  // namespace qk::main
