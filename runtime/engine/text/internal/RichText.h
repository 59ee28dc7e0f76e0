// Rich-text markup of UI strings: <color=...>, <b>, <i>, <size=N> spans and <quad .../> inline
// image places become styled characters; tags draw nothing, and a malformed tag stays visible text.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/math/Color.h"

namespace engine {

struct TextStyle {
    Color32 color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;  // UI units; 0 = the text's own font size
};

struct StyledChar {
    char32_t codepoint = 0;
    int sourceIndex = 0;       // character (code point) index in the source string, tags counted
    std::uint16_t style = 0;   // index into RichText::styles
    float imageSize = 0.0f;    // quad tags only: height in UI units; 0 for ordinary characters
    float imageWidth = 0.0f;   // quad tags only: width as a fraction of the height
};

struct RichText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;  // styles[0] is the base style
};

// Replaces out's contents. With markup off every character is kept as is in the base style.
// Tags:
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>: the colour replaces the base
//     colour, its alpha multiplied by the base alpha (so fading the whole text still works);
//   <b>...</b>, <i>...</i>, <size=N>...</size> (N in UI units);
//   <quad size=N width=W .../>: one inline image place N high and N*W wide (N may be a percentage
//     of fontSize); other attributes are ignored.
// Tags nest; a closing tag must close the innermost open one. An unclosed tag styles the rest of the
// text. Anything else that starts with '<' is shown as written.
void ParseRichText(std::span<const char32_t> source, bool markup, const TextStyle& base, float fontSize,
                   RichText& out);

}  // namespace engine
