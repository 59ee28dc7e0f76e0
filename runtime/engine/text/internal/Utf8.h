// UTF-8 decoding for the text layout: source strings become code points whose positions are the
// "character indices" that glyph quads report back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the contents of out with the code points of text. A malformed or truncated sequence, an
// overlong form, a surrogate or a value past U+10FFFF becomes one U+FFFD per bad byte, so every
// input decodes and the same input always gives the same characters.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

// "U+0E01": how logs name a character.
std::string CodepointName(char32_t c);

}  // namespace engine
