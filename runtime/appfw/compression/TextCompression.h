// Text to its compressed text form and back: Base64 of the GZip of the UTF-8 bytes, the form of
// the game-server messages and their replies.
#pragma once

#include <string_view>

#include "runtime/appfw/compression/BytesResult.h"
#include "runtime/appfw/compression/GZip.h"

namespace appfw {

// `bytes` holds the Base64 text. Fails only when zlib cannot run.
BytesResult CompressText(std::string_view text);
// `bytes` holds the text, ill-formed UTF-8 replaced by U+FFFD. Fails on bad Base64 or bad GZip
// (the error says which) and on output above maxSize bytes.
BytesResult DecompressText(std::string_view base64, std::size_t maxSize = GZip::kDefaultMaxSize);

}  // namespace appfw
