// The English texts that tell the player the controls name the desktop's (the mouse and the keys the
// joystick reads), never a phone's gestures.
// GCC 12 under the sanitizers reports uninitialised reads inside std::regex's own automaton code
// (std::function moves); the warning is the library's, not this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/data/ShippedTables.h"

namespace qk::main {
namespace {

nlohmann::json EnglishTexts() {
    std::string text;
    if (!testing::ReadAssetFile("Assets/GameMain/QKResources/Localization/English/Dictionaries/Default.json", text))
        return {};
    for (const nlohmann::json& language : nlohmann::json::parse(text, nullptr, false))
        if (language.is_object() && language.value("Language", "") == "English") return language;
    return {};
}

TEST(ControlTextsTest, TheEnglishTextsNameTheDesktopControls) {
    const nlohmann::json english = EnglishTexts();
    ASSERT_TRUE(english.is_object()) << "no English texts in the build's dictionary";
    struct Case {
        const char* id;
        const char* names;
    };
    const Case cases[] = {
        {"2055", "right mouse button or Space"},  // the loading screen's boost tip
        {"2203", "right mouse button or Space"},  // the tutorial's boost step
        {"2206", "Click"},                        // the tutorial's way on
        {"1027", "Click"},
    };
    for (const Case& c : cases) {
        const std::string text = english.value(c.id, "");
        EXPECT_NE(text.find(c.names), std::string::npos) << c.id << ": " << text;
    }
    const std::regex gesture(R"(\b(tap|taps|touch|finger|fingers|swipe|pinch)\b)", std::regex::icase);
    for (const auto& [id, text] : english.items()) {
        if (!text.is_string()) continue;
        EXPECT_FALSE(std::regex_search(text.get<std::string>(), gesture)) << id << ": " << text;
    }
}

}  // namespace
}  // namespace qk::main
