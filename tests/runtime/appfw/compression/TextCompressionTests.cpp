// The Base64 + GZip text envelope and the UTF-8 checks behind it: round trips, damaged replies,
// and ill-formed sequences replaced one for one.
#include <gtest/gtest.h>

#include "runtime/appfw/compression/Base64.h"
#include "runtime/appfw/compression/TextCompression.h"
#include "runtime/appfw/compression/Utf8.h"

namespace appfw {
namespace {

// Checks that text survives a round trip through the Base64 and gzip layers, and that damage at
// either layer or too small a size cap gives a failed result. Decompressed bytes that are
// ill-formed UTF-8 are repaired instead of refused, and a table of cases fixes how many
// replacement characters each bad sequence gives.
TEST(TextCompression, RoundTripsAndRejectsBadReplies) {
    const std::string text = "{\"responseMsg\":{\"mCommand\":\"sign\",\"mData\":\"签到成功\"}}";
    const BytesResult packed = CompressText(text);
    ASSERT_TRUE(packed.ok);
    EXPECT_EQ(packed.bytes.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const BytesResult unpacked = DecompressText(packed.bytes);
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.bytes, text);

    EXPECT_FALSE(DecompressText("not base64!").ok);
    EXPECT_FALSE(DecompressText(Base64::Encode("base64 but not gzip")).ok);
    // Eight characters are two whole Base64 groups, so the rest still decodes; the 4 to 6 bytes
    // lost come out of the 8-byte gzip trailer.
    EXPECT_FALSE(DecompressText(packed.bytes.substr(0, packed.bytes.size() - 8)).ok);
    EXPECT_FALSE(DecompressText(packed.bytes, 10).ok) << "the size cap applies";

    const BytesResult damagedText = DecompressText(CompressText("ok \xC3 end").bytes);
    ASSERT_TRUE(damagedText.ok);
    EXPECT_EQ(damagedText.bytes, "ok \xEF\xBF\xBD end");
}

TEST(Utf8, ValidatesAndReplaces) {
    struct Case {
        const char* bytes;
        bool valid;
        const char* replaced;
    };
    // A well-begun sequence that is cut short gives one U+FFFD, as E4 BD before x does. In ED A0
    // 80 the second byte may not follow ED, so each of the three bytes is replaced separately.
    const Case cases[] = {
        {"plain", true, "plain"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", true, "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"\xF0\x9F\x90\x8D", true, "\xF0\x9F\x90\x8D"},
        {"a\x80z", false, "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xE4\xBD" "x", false, "\xEF\xBF\xBDx"},                          // cut short: one replacement
        {"end\xF0\x9F\x90", false, "end\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid) << c.replaced;
        EXPECT_EQ(Utf8::ReplaceInvalid(c.bytes), c.replaced);
    }
}

}  // namespace
}  // namespace appfw
