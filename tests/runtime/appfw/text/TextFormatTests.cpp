// Composite formats: every format the game's texts use, alignment, brace escapes, and malformed
// formats that must come back unchanged with an error logged.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/appfw/text/TextFormat.h"
#include "tests/runtime/appfw/text/LogCapture.h"

namespace appfw {
namespace {

// Runs composite formats through Format and AppendFormat and compares the whole result. Good
// formats sit in tables of format, arguments and expected text, and must leave the error count at
// zero. Malformed ones go through AppendFormat one at a time, with the log cleared in between, so
// that each can be tied to exactly one error.
struct FormatCase {
    const char* format;
    // An item's index picks from this list, starting at 0; an empty list suits formats without
    // items.
    std::vector<FormatArg> args;
    const char* expected;
};

using TextFormatTest = LogCaptureTest;

// The size rows do their division in float first: 1500000 / 1048576 is about 1.4305, which F2
// shows as 1.43. Arguments are inserted as they are, so the "{}" passed as a value is not read as
// an item.
TEST_F(TextFormatTest, FormatsTheGameUses) {
    const FormatCase cases[] = {
        {"{0:F2} KB", {1536.0f / 1024.0f}, "1.50 KB"},
        {"{0:F2} MB", {1500000.0f / (1024.0f * 1024.0f)}, "1.43 MB"},
        {"{0:F2} GB", {3.0f}, "3.00 GB"},
        {"{0:f2}e{1}", {1.2345, 4}, "1.23e4"},
        {"{0}e{1}", {1.5f, 3}, "1.5e3"},
        {"{0}e{1}", {2.0f, -4}, "2e-4"},
        {"{0}{1}", {"12.35", "K"}, "12.35K"},
        {"{0:D2}:{1:D2}", {5, 7}, "05:07"},
        {"{0:D2}:{1:D2}", {125, 0}, "125:00"},
        {"{0:D2}:{1:D2}:{2:D2}", {1, 2, 3}, "01:02:03"},
        {"{0:D2}: {1:D2}:{2:D2}", {23, 59, 0}, "23: 59:00"},
        {"{0}%", {99}, "99%"},
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{0}、{1}", {7, "问题"}, "7、问题"},
        {"{0}|{1}", {"FFCC00", 2.5f}, "FFCC00|2.5"},
        {"{0}.png", {"shots/a"}, "shots/a.png"},
        {"{0}{1}.action", {"https://host/", "login"}, "https://host/login.action"},
        {"Assets/GameMain/QKResources/Localization/{0}/Dictionaries/Default.{1}", {"English", "json"},
         "Assets/GameMain/QKResources/Localization/English/Dictionaries/Default.json"},
        {"[QK] {0} \n {1}", {"message", "\nstack"}, "[QK] message \n \nstack"},
        {"{0}?{1}={2}", {"u", "requestMsg", "{}"}, "u?requestMsg={}"},
        {"SimulateBackgroundAction{0}", {"1"}, "SimulateBackgroundAction1"},
        {"{0}", {12.5f}, "12.5"},
        {"{0}", {15.0f}, "15"},
        {"{0}", {1234567890123456.0}, "1.23456789012346E+15"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    }
    EXPECT_EQ(Errors(), 0);
}

// A positive width pads on the left and a negative one on the right, and a longer value is not
// cut. Width counts characters, not UTF-8 bytes: the two Chinese characters take six bytes but
// still get two spaces at width 4.
TEST_F(TextFormatTest, ItemsAlignmentAndEscapes) {
    const FormatCase cases[] = {
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,6:F1}]", {3.14159}, "[   3.1]"},
        {"[{0 , -4 :D2}]", {7}, "[07  ]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0,4}]", {"问题"}, "[  问题]"},
        {"{{{0}}}", {1}, "{1}"},
        {"}}{{", {}, "}{"},
        {"{0:0.##}|{0:#,##0}", {1234.567}, "1234.57|1,235"},
        {"{0:D2}", {"text"}, "text"},
        {"no items", {}, "no items"},
        {"", {}, ""},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    }
    // Arguments can also be passed directly, without building a vector, and may differ in type.
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format("{0}:{1}:{2}", std::string("a"), 'b', true), "a:b:True");
    EXPECT_EQ(Errors(), 0);
}

// One argument, 1.5, is supplied, so "{1}" fails for its index and "{0:D2}" for a spec that
// refuses a fraction. "x{0}{" breaks only after a good item, so text already produced for that
// item must not remain in the output.
TEST_F(TextFormatTest, MalformedFormatsComeBackUnchanged) {
    const char* formats[] = {"{0",    "{0:F2",  "0}",   "a}b",     "{a}",  "{}",    "{ 0}",       "{-1}",
                             "{1}",   "{0,x}",  "{0,}", "{0:F{1}}", "{0:D2}", "{0:Z}", "{99999999}", "x{0}{"};
    for (const char* format : formats) {
        // Without this the count would grow from format to format and the check for exactly one
        // error would fail on the second.
        m_Log.Clear();
        // Text already in the output must survive, with the raw format added after it.
        std::string out = "before:";
        EXPECT_FALSE(AppendFormat(out, format, std::vector<FormatArg>{1.5})) << format;
        EXPECT_EQ(out, std::string("before:") + format);
        EXPECT_EQ(Errors(), 1) << format;
    }
}

}  // namespace
}  // namespace appfw
