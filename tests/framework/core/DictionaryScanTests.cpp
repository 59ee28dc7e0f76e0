// The dictionary's quick pass: which elements it names, and that it never lets through a text the
// parser would refuse (such a text goes to the full parse, which reports it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/DictionaryReader.h"
#include "framework/core/DictionaryScan.h"

namespace qk {
namespace {

// Checks the quick scan from three sides: what it says about each element, which texts it refuses,
// and whether a read that uses it matches a full parse. ScanDictionary returns no value when it
// refuses; otherwise it gives one record per list element, with its text, whether it is an object,
// and its language if that is plainly written. Refusing a good text only costs the full parse,
// while accepting a bad one would hide an error, so the refusal table includes valid JSON as well.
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
        // Only element 2, the 7, is no object; {} is one even without a language.
        EXPECT_EQ((*elements)[i].IsObject, i != 2);
    }
    // The text runs from brace to brace, without the space before it or the comma after it.
    EXPECT_EQ((*elements)[0].Text, R"({"Language":"German","Hi":[1,{"a":null}]})");
    EXPECT_EQ((*elements)[2].Text, "7");
    // An empty list is a successful scan with no elements, which differs from a refusal.
    EXPECT_TRUE(ScanDictionary(" [] ").has_value());
}

TEST(DictionaryScan, RefusesWhatTheParserRefusesAndWhatItIsNotSureOf) {
    // Besides broken structure and bad UTF-8 (a wrong or missing continuation byte, an overlong
    // form, a surrogate, a value above U+10FFFF), some rows are valid JSON that the scan leaves to
    // the parser: an exponent, an escaped surrogate pair, and an integer too large for a signed
    // 64-bit number.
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
    // The brackets balance, so only the depth of 100 can be the reason for refusal.
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(ScanDictionary(deep).has_value());
    EXPECT_TRUE(ScanDictionary("[\"\xE2\x82\xAC \xF0\x9F\x98\x80 \\\" \\\\ \\/ \\n \\u00e9\", -0.25, true, false, null]")
                    .has_value());
}

// The build's dictionary read in a few of its languages (the first, English, one of the middle, the
// last): through the quick pass, and through the full parse alone (a byte order mark sends it there),
// to the same entries. Every language is told plainly, so a start reads only its own.
TEST(DictionaryScan, TheBuildsDictionaryReadsAlikeBothWays) {
    const char* folder = std::getenv("SNAKE_ASSETS");
    ASSERT_NE(folder, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
    const std::string path = std::string(folder) + "/GameMain/QKResources/Localization/English/Dictionaries/Default.json";
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // A file that failed to open also reads as empty text, so this catches a missing dictionary.
    ASSERT_FALSE(text.empty()) << "no dictionary at " << path;
    const auto elements = ScanDictionary(text);
    ASSERT_TRUE(elements.has_value());
    ASSERT_GT(elements->size(), 1u);
    for (const DictionaryElement& element : *elements)
        ASSERT_TRUE(element.PlainLanguage.has_value()) << element.Text.substr(0, 40);
    // The list is known not to be empty, so the subtraction cannot wrap. With five elements last
    // is 4 and the middle one is index 2.
    const std::size_t last = elements->size() - 1;
    for (const std::string& language : {std::string(*elements->front().PlainLanguage), std::string("English"),
                                       std::string(*(*elements)[last / 2].PlainLanguage),
                                       std::string(*(*elements)[last].PlainLanguage)}) {
        SCOPED_TRACE(language);
        const DictionaryRead quick = ReadDictionary(text, language);
        const DictionaryRead full = ReadDictionary("\xEF\xBB\xBF" + text, language);
        ASSERT_TRUE(quick.Parsed && full.Parsed);
        ASSERT_EQ(quick.Entries.size(), full.Entries.size());
        for (std::size_t i = 0; i < quick.Entries.size(); ++i) {
            const DictionaryEntry& a = quick.Entries[i];
            const DictionaryEntry& b = full.Entries[i];
            ASSERT_TRUE(a.Language && b.Language);
            // Language is an index into Members, and the value there is the language's name.
            const auto& name = a.Members[*a.Language].second;
            EXPECT_EQ(name, b.Members[*b.Language].second);
            // Only the requested language must match in full; for the others the name is enough,
            // as the quick read need not fill them.
            if (name == language) {
                EXPECT_EQ(a.Members, b.Members);
            }
        }
    }
}

}  // namespace
}  // namespace qk
