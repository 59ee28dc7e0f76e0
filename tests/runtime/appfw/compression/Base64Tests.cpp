// Base64: the RFC 4648 vectors, binary round trips, and strict rejection of bad text (alphabet,
// length, padding).
#include <gtest/gtest.h>

#include "runtime/appfw/compression/Base64.h"

namespace appfw {
namespace {

// Checks Base64 in both directions against fixed pairs and then against itself over binary data,
// and makes sure that text breaking the format is refused as a whole.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        const BytesResult decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.ok) << text << ": " << decoded.error;
        EXPECT_EQ(decoded.bytes, bytes);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Steps of 85 give the lengths 0, 85, 170 and 255, which leave 0, 1, 2 and 0 bytes over when
    // divided by three, so every form of padding occurs.
    for (std::size_t length = 0; length <= all.size(); length += 85) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(0, length))).bytes, all.substr(0, length));
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n").bytes, "foobar") << "line breaks are skipped";
}

TEST(Base64, RejectsBadText) {
    // Covers missing, surplus and misplaced padding, data after padding, and characters outside
    // the standard alphabet, including the "-" and "_" of the URL variant.
    const char* cases[] = {"Zg",   "Zg=",  "Zg===", "Z===",     "=Zg=", "Zm9v!",        "Zm=v",
                           "Zm9-", "Zm9_", "Zm9vY", "Zm9vYg==Zm9v", "Zm8==", "Zm9v\x80YmFy", "===="};
    for (const char* text : cases) {
        const BytesResult decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded.ok) << text;
        EXPECT_TRUE(decoded.bytes.empty()) << text;
    }
}

}  // namespace
}  // namespace appfw
