// Reading the saved language text.
#include "game/startup/LaunchLanguage.h"

#include <charconv>

namespace qk::main {

// Tries the saved text as a name first and as a whole decimal number second, and returns the
// language together with what the caller has to do about the setting.
LaunchLanguageChoice ResolveLaunchLanguage(std::string_view saved) {
    if (saved == "PortuguesePortugal") saved = "Portuguese";
    LaunchLanguageChoice choice;
    if (saved.empty()) {
        choice.WriteEnglish = true;
        return choice;
    }
    if (const std::optional<LanguageType> named = LanguageTypeFromName(saved)) {
        choice.Language = *named;
        return choice;
    }
    long long number = 0;
    const char* end = saved.data() + saved.size();
    // The stop test refuses text with a tail, such as "12abc". A number too big for long long sets
    // the error code and ends as an unknown name.
    const auto [stop, code] = std::from_chars(saved.data(), end, number);
    if (code == std::errc() && stop == end) {
        // "7" becomes the enum value 7, while "0" and "31" keep the default language.
        if (number >= 1 && number <= 30) {
            choice.Language = static_cast<LanguageType>(number);
        } else {
            choice.WriteEnglish = true;
        }
        return choice;
    }
    choice.Language = LanguageType::ChineseSimplified;
    choice.Error = "Requested value '" + std::string(saved) + "' was not found.";
    return choice;
}

}  // namespace qk::main
