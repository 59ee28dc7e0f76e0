// The dictionary's quick pass: which elements it names, and that it never lets through a text the
// parser would refuse (such a text goes to the full parse, which reports it).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/DictionaryScan.h"

namespace qk {
namespace {

TEST(DictionaryScan, NamesPlainLanguagesAndKeepsEachElementAsWritten) {
    const std::string text = "[ {\"Language\":\"German\",\"Hi\":[1,{\"a\":null}]},\n"
                             "{\"Hi\":\"x\",\"Language\":\"English\"}, 7, {},"
                             "{\"Langu\\u0061ge\":\"Thai\"}, {\"Language\":\"A\",\"Language\":\"B\"},"
                             "{\"Language\":\"Engl\\u0069sh\"}, {\"Language\":5} ]";
    const auto elements = ScanDictionary(text);
    ASSERT_TRUE(elements.has_value());
    const std::vector<std::optional<std::string>> languages = {"German", "English", std::nullopt, std::nullopt,
                                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    ASSERT_EQ(elements->size(), languages.size());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& named = (*elements)[i].PlainLanguage;
        EXPECT_EQ(named ? std::optional<std::string>(std::string(*named)) : std::nullopt, languages[i]);
        EXPECT_EQ((*elements)[i].IsObject, i != 2);
    }
    EXPECT_EQ((*elements)[0].Text, R"({"Language":"German","Hi":[1,{"a":null}]})");
    EXPECT_EQ((*elements)[2].Text, "7");
    EXPECT_TRUE(ScanDictionary(" [] ").has_value());
}

TEST(DictionaryScan, RefusesWhatTheParserRefusesAndWhatItIsNotSureOf) {
    const char* refused[] = {
        "",
        "{}",
        "[",
        "[1,]",
        "[{\"a\":1,}]",
        "[{\"a\" 1}]",
        "[{a:1}]",
        "[01]",
        "[1.]",
        "[-]",
        "[1e5]",
        "[tru]",
        "[nul]",
        "[1] x",
        "[\"a\x01\"]",
        "[\"\\x\"]",
        "[\"\\u12G4\"]",
        "[\"\\ud83d\\ude00\"]",
        "[\"\xC3\x28\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"open]",
        "\xEF\xBB\xBF[]",
        "[12345678901234567890]",
    };
    for (const char* text : refused) EXPECT_FALSE(ScanDictionary(text).has_value()) << text;
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(ScanDictionary(deep).has_value());
    EXPECT_TRUE(ScanDictionary("[\"\xE2\x82\xAC \xF0\x9F\x98\x80 \\\" \\\\ \\/ \\n \\u00e9\", -0.25, true, false, null]")
                    .has_value());
}

}  // namespace
}  // namespace qk
