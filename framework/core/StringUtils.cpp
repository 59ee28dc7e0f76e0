// Byte-count texts and the compressed text form, over the framework's text formatter and its
// GZip + Base64 compression.
#include "framework/core/StringUtils.h"

#include "framework/core/QKDebug.h"
#include "runtime/appfw/compression/TextCompression.h"
#include "runtime/appfw/text/TextFormat.h"

namespace qk {

// The unit is chosen on the exact integer and only the shown number is rounded, so 1,048,575 reads
// "1024.00 KB", not "1.00 MB". A negative length takes the first branch: -5 gives "-5 B".
std::string StringUtils::GetLengthString(std::int64_t length) {
    constexpr std::int64_t Kilo = 1024;
    constexpr std::int64_t Mega = Kilo * 1024;
    constexpr std::int64_t Giga = Mega * 1024;
    const float bytes = static_cast<float>(length);
    if (length < Kilo) return std::to_string(length) + " B";
    if (length < Mega) return appfw::Format("{0:F2} KB", bytes / static_cast<float>(Kilo));
    if (length < Giga) return appfw::Format("{0:F2} MB", bytes / static_cast<float>(Mega));
    return appfw::Format("{0:F2} GB", bytes / static_cast<float>(Giga));
}

std::string StringUtils::CompressString(std::string_view str) {
    appfw::BytesResult result = appfw::CompressText(str);
    if (!result) {
        QKDebug::Error("CompressString failed: " + result.error);
        return {};
    }
    // A member is not moved out by a plain return, so without std::move the whole text would be
    // copied.
    return std::move(result.bytes);
}

std::optional<std::string> StringUtils::DecompressString(std::string_view str) {
    appfw::BytesResult result = appfw::DecompressText(str);
    if (!result) {
        QKDebug::Error("DecompressString failed: " + result.error);
        // No value, rather than an empty text, so that a caller can tell a failure from a message
        // that is empty.
        return std::nullopt;
    }
    return std::move(result.bytes);
}

}  // namespace qk
