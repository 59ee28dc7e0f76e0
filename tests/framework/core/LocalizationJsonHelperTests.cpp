// The game's localisation helper: the device language map, and the side-by-side JSON dictionaries
// read into the localisation component (the current language only, member order, refused keys,
// malformed files), and what a missing key shows afterwards.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/core/LocalizationJsonHelper.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

// Checks the helper with tables: first the language map, then a parse of one text per row into a
// fresh component, and last a parse that goes through the component itself. The helper asks a
// callable for the current language's name, looks for array entries whose "Language" equals it and
// adds their other members as raw strings. A refused member ends the parse with false, but texts
// added before it stay. The result, the texts held and the warning are therefore checked
// separately.
TEST(LocalizationJsonHelper, DeviceLanguagesMapByNameWithFourExceptions) {
    using engine::SystemLanguage;
    // Same-named values map to each other, as German does. The exceptions are Chinese, which
    // becomes ChineseSimplified, Portuguese, which becomes PortuguesePortugal, Hindi, which falls
    // back to English, and Unknown, which becomes Unspecified.
    const struct {
        SystemLanguage Device;
        appfw::Language Expected;
    } cases[] = {
        {SystemLanguage::German, appfw::Language::German},
        {SystemLanguage::SerboCroatian, appfw::Language::SerboCroatian},
        {SystemLanguage::ChineseTraditional, appfw::Language::ChineseTraditional},
        {SystemLanguage::Chinese, appfw::Language::ChineseSimplified},
        {SystemLanguage::Portuguese, appfw::Language::PortuguesePortugal},
        {SystemLanguage::English, appfw::Language::English},
        {SystemLanguage::Hindi, appfw::Language::English},
        {SystemLanguage::Unknown, appfw::Language::Unspecified},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationJsonHelper::MapSystemLanguage(c.Device), c.Expected)
            << engine::SystemLanguageName(c.Device);
    }
}

// Failures leave different remains. Text that is not valid JSON adds nothing, even when a good
// English entry comes before the break, as in "trailing text". A bad key or entry met while adding
// keeps what came earlier: in "repeated language" z=1 and y=2 are added, the second z is refused,
// and x is never reached, which leaves two texts.
TEST(LocalizationJsonHelper, ParsesOnlyTheCurrentLanguageAndStopsAtTheFirstBadKey) {
    const struct {
        const char* Name;
        const char* Text;
        bool Ok;
        // Filled for failing rows too. In "repeated key keeps its first place and its last text"
        // the key a is added first, already with its last text "3", and then the empty key stops
        // the parse, so one text remains.
        std::vector<std::pair<const char*, const char*>> Texts;  // what the component holds afterwards
        const char* Warning;                                     // part of the warning; null for none
    } cases[] = {
        {"current language only",
         R"([{"Language":"German","Hi":"Hallo"},{"Language":"English","Hi":"Hello","Bye":"Bye"}])", true,
         {{"Hi", "Hello"}, {"Bye", "Bye"}}, nullptr},
        {"language missing", R"([{"Language":"German","Hi":"Hallo"}])", false, {}, "has no texts for English"},
        {"repeated language",
         R"([{"Language":"English","z":"1"},{"Language":"English","y":"2","z":"again","x":"3"}])", false,
         {{"z", "1"}, {"y", "2"}}, "Can not add raw string with key 'z' which may be invalid or duplicate."},
        {"empty key", R"([{"Language":"English","":"x"}])", false, {}, "Can not add raw string with key ''"},
        {"numbers as text", R"([{"Language":"English","Count":5,"On":true}])", true, {{"Count", "5"}, {"On", "true"}},
         nullptr},
        {"blank", " \n", false, {}, "the dictionary is empty"},
        {"zero bytes", "", false, {}, "the dictionary is empty"},
        {"null", "null", false, {}, "not an array of languages"},
        {"not JSON", R"([{"Language":)", false, {}, "Can not parse dictionary data with exception"},
        {"not an array", R"({"Language":"English","Hi":"Hello"})", false, {}, "Can not parse dictionary data"},
        {"no Language", R"([{"Language":"English","Hi":"Hello"},{"Hi":"?"}])", false, {{"Hi", "Hello"}},
         "Can not parse dictionary data"},
        {"object text", R"([{"Language":"English","Hi":{"a":1}}])", false, {}, "key 'Hi' is not a text"},
        {"array text", R"([{"Language":"English","Hi":[{"Language":"German"}]}])", false, {}, "key 'Hi' is not a text"},
        {"repeated key keeps its first place and its last text",
         R"([{"Language":"English","a":"1","":"x","a":"3"}])", false, {{"a", "3"}}, "with key ''"},
        {"last Language counts", R"([{"Language":"German","Hi":"Hallo","Language":"English","Pi":1.5}])", true,
         {{"Hi", "Hallo"}, {"Pi", "1.5"}}, nullptr},
        {"other languages' members unchecked", R"([{"Language":"German","Hi":{"x":1}},{"Language":"English","Hi":"Hello"}])",
         true, {{"Hi", "Hello"}}, nullptr},
        {"Language not a text", R"([{"Language":5,"Hi":"Hello"}])", false, {}, "has no text \"Language\""},
        {"entry not an object", R"([["Language","English"]])", false, {}, "has no text \"Language\""},
        {"trailing text", R"([{"Language":"English","Hi":"Hello"}] x)", false, {}, "Can not parse dictionary data"},
        // The other languages are only glanced at, yet the file must be as valid as a full parse wants it.
        {"broken other language", "[{\"Language\":\"German\",\"Hi\":\"Hal\x01lo\"},{\"Language\":\"English\",\"Hi\":\"Hello\"}]",
         false, {}, "Can not parse dictionary data"},
        {"bad UTF-8 in another language", "[{\"Language\":\"German\",\"Hi\":\"\xC3\x28\"},{\"Language\":\"English\",\"Hi\":\"Hello\"}]",
         false, {}, "Can not parse dictionary data"},
        {"lone surrogate in another language", R"([{"Language":"German","Hi":"\udc00"},{"Language":"English","Hi":"Hello"}])",
         false, {}, "Can not parse dictionary data"},
        {"missing comma in another language", R"([{"Language":"German" "Hi":"Hallo"},{"Language":"English","Hi":"Hello"}])",
         false, {}, "Can not parse dictionary data"},
        {"escaped names and texts", R"([{"Langu\u0061ge":"German","Hi":"Hallo"},{"Language":"Engl\u0069sh","Hi":"H\u00e9llo"}])",
         true, {{"Hi", "H\xC3\xA9llo"}}, nullptr},
        {"escaped name of another language", R"([{"Language":"English","Hi":"Hello"},{"Langu\u0061ge":"English","Hi":"again"}])",
         false, {{"Hi", "Hello"}}, "Can not add raw string with key 'Hi'"},
        {"pairs, exponents and UTF-8",
         R"([{"Language":"German","Hi":"\ud83d\ude00","N":1e3},{"Language":"English","Hi":")" "Gr\xC3\xBC\xC3\x9F" R"(","N":-0.5}])",
         true, {{"Hi", "Gr\xC3\xBC\xC3\x9F"}, {"N", "-0.5"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both components are made anew for each row, since a failed parse can leave texts behind
        // that would count as duplicates in the next. The events come first because the
        // localisation component is built on them and must be destroyed before them.
        appfw::EventComponent events;
        appfw::LocalizationComponent localization(events);
        // The name is compared with the text of "Language" in the file, so it has to be spelled as
        // the file spells it.
        LocalizationJsonHelper helper([] { return std::string("English"); });
        // In place before the parse, whose warnings it has to catch.
        test::LogRecorder log;
        // Calls the helper directly, not through the component, so the component needs no helper
        // set here.
        EXPECT_EQ(helper.ParseData(localization, c.Text, nullptr), c.Ok);
        // Catches surplus texts, which the loop below would miss because it looks up the expected
        // keys only.
        EXPECT_EQ(localization.DictionaryCount(), static_cast<int>(c.Texts.size()));
        for (const auto& [key, text] : c.Texts) {
            const std::string* held = localization.GetRawString(key);
            // An assertion that ends the whole test, because the next line reads through the
            // pointer.
            ASSERT_NE(held, nullptr) << key;
            EXPECT_EQ(*held, text);
        }
        // A row without a warning demands that none at all was logged, so a parse that succeeds
        // must also be silent.
        if (c.Warning) {
            EXPECT_TRUE(log.Has(engine::LogType::Warning, c.Warning));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
        }
    }
}

TEST(LocalizationJsonHelper, ParsedThroughTheComponentAndMissingKeysShowAsSuch) {
    appfw::EventComponent events;
    appfw::LocalizationComponent localization(events);
    std::string current = "German";
    // Captures the variable by reference, so assigning to it later changes what the helper is told
    // at the next parse.
    localization.SetHelper(std::make_unique<LocalizationJsonHelper>([&current] { return current; }));
    const char* file = R"([{"Language":"German","Hi":"Hallo"},{"Language":"English","Hi":"Hello"}])";
    EXPECT_TRUE(localization.ParseData(file));
    EXPECT_EQ(localization.GetString("Hi"), "Hallo");
    // A key without a text comes back behind a "<NoKey>" mark and not as an empty string, so a gap
    // shows on the screen.
    EXPECT_EQ(localization.GetString("Bye"), "<NoKey>Bye");
    // The German "Hi" has to go first: a key that is already held is refused as a duplicate, and
    // the second parse would fail.
    localization.RemoveAllRawStrings();
    current = "English";  // the language is read at each parse
    EXPECT_TRUE(localization.ParseData(file));
    EXPECT_EQ(localization.GetString("Hi"), "Hello");
}

}  // namespace
}  // namespace qk
