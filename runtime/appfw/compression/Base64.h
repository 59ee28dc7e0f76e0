// Base64 (RFC 4648, standard alphabet, '=' padding): the text form of the compressed game-server
// messages. Decoding is strict about the alphabet and padding and skips line breaks and blanks.
#pragma once

#include <string>
#include <string_view>

#include "runtime/appfw/compression/BytesResult.h"

namespace appfw {

struct Base64 {
    static std::string Encode(std::string_view bytes);
    // Fails on characters outside the alphabet, a length (blanks aside) that is not a multiple of
    // four, and '=' anywhere but in the last one or two places.
    static BytesResult Decode(std::string_view text);
};

}  // namespace appfw
