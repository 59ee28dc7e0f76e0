// Text forms of the framework: byte counts for progress texts, and the compressed text form of the
// game-server messages (Base64 of the GZip of the UTF-8 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qk {

struct StringUtils {
    // "1023 B", "1.00 KB", "1.50 MB", "2.00 GB": below 1024 the count itself, then KB up to 1,048,575,
    // MB up to 1,073,741,823 and GB above, with two decimals computed in single precision.
    static std::string GetLengthString(std::int64_t length);

    // Standard Base64 (with '=' padding) of the GZip of the text's bytes. Empty, with an error logged,
    // only when zlib cannot run.
    static std::string CompressString(std::string_view str);
    // The inverse; nothing (an error logged with what was wrong) for text that is not Base64 of
    // complete GZip data. Ill-formed UTF-8 in the result reads as U+FFFD.
    static std::optional<std::string> DecompressString(std::string_view str);
};

}  // namespace qk
