// The language the game starts in, read from the saved setting at launch: "PortuguesePortugal" is
// Portuguese, nothing saved or a number outside the language list is English (and saved so), an
// unknown name is Chinese Simplified (the setting is then left alone).
#pragma once

#include <string>
#include <string_view>

#include "game/sdk/LanguageType.h"

namespace qk::main {

struct LaunchLanguageChoice {
    LanguageType Language = LanguageType::English;
    bool WriteEnglish = false;  // the setting must be rewritten with "English"
    std::string Error;          // why the saved text was not a language (logged by the caller)
};

// A saved text is a language by its name or by its number.
LaunchLanguageChoice ResolveLaunchLanguage(std::string_view saved);

}  // namespace qk::main
