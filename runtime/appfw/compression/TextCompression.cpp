// The Base64 + GZip text envelope, composed from the two codecs; each failure keeps the error of
// the step that failed.
#include "runtime/appfw/compression/TextCompression.h"

#include "runtime/appfw/compression/Base64.h"
#include "runtime/appfw/compression/Utf8.h"

namespace appfw {

BytesResult CompressText(std::string_view text) {
    BytesResult compressed = GZip::Compress(text);
    if (!compressed) return compressed;
    return BytesResult::Success(Base64::Encode(compressed.bytes));
}

BytesResult DecompressText(std::string_view base64, std::size_t maxSize) {
    const BytesResult decoded = Base64::Decode(base64);
    if (!decoded) return decoded;
    BytesResult inflated = GZip::Decompress(decoded.bytes, maxSize);
    if (!inflated) return inflated;
    if (Utf8::IsValid(inflated.bytes)) return inflated;
    return BytesResult::Success(Utf8::ReplaceInvalid(inflated.bytes));
}

}  // namespace appfw
