// The saved language text at launch: names, numbers, the Portuguese alias and the two fallbacks.
#include <gtest/gtest.h>

#include "game/startup/LaunchLanguage.h"

namespace qk::main {
namespace {

// Runs a table of saved texts through ResolveLaunchLanguage and compares the language name, the
// write-English flag and whether an error text came back. Each check prints the saved text, so a
// failing row names itself.
TEST(LaunchLanguageTest, SavedTexts) {
    struct Case {
        const char* saved;
        std::string_view language;
        bool writeEnglish;
        bool error;
    };
    // Digits are read as a number: "4" gives German, while "0" and "31" give English to be written
    // back. An unknown name gives ChineseSimplified with an error and no write.
    const Case cases[] = {
        {"French", "French", false, false},
        {"PortuguesePortugal", "Portuguese", false, false},
        {"Portuguese_BR", "Portuguese_BR", false, false},
        {"", "English", true, false},
        {"0", "English", true, false},
        {"31", "English", true, false},
        {"4", "German", false, false},
        {"Klingon", "ChineseSimplified", false, true},
    };
    for (const Case& c : cases) {
        const LaunchLanguageChoice choice = ResolveLaunchLanguage(c.saved);
        EXPECT_EQ(LanguageTypeName(choice.Language), c.language) << "'" << c.saved << "'";
        EXPECT_EQ(choice.WriteEnglish, c.writeEnglish) << "'" << c.saved << "'";
        EXPECT_EQ(!choice.Error.empty(), c.error) << "'" << c.saved << "'";
    }
}

}  // namespace
}  // namespace qk::main
