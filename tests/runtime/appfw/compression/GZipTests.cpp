// GZip round trips, data written by another gzip implementation, and every kind of bad input
// failing instead of giving partial output.
#include <gtest/gtest.h>

#include "runtime/appfw/compression/Base64.h"
#include "runtime/appfw/compression/GZip.h"

namespace appfw {
namespace {

// Compresses and restores varied inputs, reads streams stored here as Base64 text, and damages a
// good stream in different places to see that decompression reports an error and hands out no
// bytes. The last test sets the limit on the output size.
std::string AllBytes() {
    std::string bytes;
    // 37 is odd, so its multiples modulo 256 run through every byte value once in 256 steps; the
    // 1024 bytes hold each value four times.
    for (int i = 0; i < 256 * 4; ++i) bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

std::string FromBase64(std::string_view text) {
    const BytesResult decoded = Base64::Decode(text);
    // An EXPECT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(decoded.ok) << decoded.error;
    return decoded.bytes;
}

TEST(GZip, RoundTrips) {
    const std::string inputs[] = {"", "a", "{\"mCommand\":\"login\",\"mData\":{\"名\":\"值\"}}",
                                  std::string(200000, 'z'), AllBytes()};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        const BytesResult compressed = GZip::Compress(input);
        ASSERT_TRUE(compressed.ok) << compressed.error;
        // 18 bytes is the least a gzip member's frame takes: a header of 10 and a trailer of 8.
        ASSERT_GE(compressed.bytes.size(), 18u);
        EXPECT_EQ(compressed.bytes.substr(0, 3), "\x1f\x8b\x08") << "gzip magic and deflate method";
        const BytesResult back = GZip::Decompress(compressed.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.bytes, input);
    }
}

TEST(GZip, ReadsDataFromOtherWriters) {
    const BytesResult one = GZip::Decompress(
        FromBase64("H4sIAAAAAAAC/6tWKkotLsjPK071LU5XsqpWynXOz81NzEtRslLKyU/PzFOqrVV4snfB06V7AeHcqGcrAAAA"));
    ASSERT_TRUE(one.ok) << one.error;
    EXPECT_EQ(one.bytes, "{\"responseMsg\":{\"mCommand\":\"login\"}} 你好");

    const BytesResult two =
        GZip::Decompress(FromBase64("H4sIAAAAAAACAytILCpRyM9LVQAA2miGIgkAAAAfiwgAAAAAAAIDK0gsKlEoKc8HACcfsuAIAAAA"));
    ASSERT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.bytes, "part one part two") << "concatenated members are one file";
}

TEST(GZip, RejectsBadData) {
    const std::string good = GZip::Compress("some text that is long enough to matter, some text").bytes;
    std::string flippedData = good;
    flippedData[good.size() / 2] ^= 0x55;
    std::string flippedCrc = good;
    // The trailer is four bytes of checksum and then four of length, so the sixth byte from the
    // end lies in the checksum.
    flippedCrc[good.size() - 6] ^= 0x01;
    std::string zlibStream = good;
    zlibStream[0] = 0x78;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"plain text", "not gzip at all"},
        {"damaged data", flippedData},
        {"damaged checksum", flippedCrc},
        {"wrong magic", zlibStream},
        {"trailing bytes", good + "xyz"},
        {"header only", good.substr(0, 10)},
    };
    for (const auto& [what, data] : cases) {
        const BytesResult result = GZip::Decompress(data);
        EXPECT_FALSE(result.ok) << what;
        EXPECT_TRUE(result.bytes.empty()) << what;
        EXPECT_FALSE(result.error.empty()) << what;
    }
    // Cuts the stream at every length short of the full one; the empty input is covered above.
    for (std::size_t length = 1; length < good.size(); ++length) {
        ASSERT_FALSE(GZip::Decompress(good.substr(0, length)).ok) << "truncated to " << length << " bytes";
    }
}

TEST(GZip, CapsTheOutput) {
    const std::string big(1 << 20, '\0');
    const std::string bomb = GZip::Compress(big).bytes;
    ASSERT_LT(bomb.size(), 2000u);
    // The limit is inclusive: for 1048576 bytes of output, 1048575 is refused and 1048576 is
    // enough.
    EXPECT_FALSE(GZip::Decompress(bomb, big.size() - 1).ok);
    EXPECT_TRUE(GZip::Decompress(bomb, big.size()).ok);
}

}  // namespace
}  // namespace appfw
