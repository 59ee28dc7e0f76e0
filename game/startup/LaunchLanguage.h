// The game's languages by value, the language the game runs in, and the reading of the saved language
// setting at launch: "PortuguesePortugal" is Portuguese, nothing saved or a number outside the list is
// English (and saved so), an unknown name is Chinese Simplified (the setting is then left alone).
#pragma once

#include <string>
#include <string_view>

namespace qk::main {

// Main thread only.
class GameLanguage {
public:
    static constexpr int ChineseSimplified = 1;
    static constexpr int English = 2;
    static constexpr int Count = 30;  // values 1 to 30

    // The language the game runs in; set at launch, its dictionary is the one preloaded.
    static inline int Current = English;

    // "ChineseSimplified", "English", ..., "Swedish"; "" outside 1..30.
    static std::string_view Name(int language);
    // "Assets/GameMain/QKResources/Localization/<name>/Dictionaries/Default.json" of that language.
    static std::string DictionaryAsset(int language);
};

struct LaunchLanguageChoice {
    int Language = GameLanguage::English;
    bool WriteEnglish = false;  // the setting must be rewritten with "English"
    std::string Error;          // why the saved text was not a language (logged by the caller)
};

// A saved text is a language by its name or by its number.
LaunchLanguageChoice ResolveLaunchLanguage(std::string_view saved);

}  // namespace qk::main
