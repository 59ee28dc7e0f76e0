// How a UI text is laid out: font chain and size, colour, the rectangle and its pivot, alignment,
// wrapping and truncation, line spacing, best fit and rich text. A value type the text component keeps.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/text/FontChain.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode : std::uint8_t {
    Wrap,      // lines break to stay inside the rectangle's width
    Overflow,  // lines break only at line feeds and may run past the sides
};

enum class VerticalWrapMode : std::uint8_t {
    Truncate,  // lines that do not fit wholly inside the rectangle's height are left out
    Overflow,  // every line is shown, past the bottom if need be
};

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

struct TextGenerationSettings {
    FontChain font;                           // characters come from the first font that has them
    int fontSize = 14;                        // UI units: the em size, in pixels at scaleFactor 1
    FontStyle fontStyle = FontStyle::Normal;  // for the whole text; <b> and <i> add to it
    Color color = Color::White();
    Vector2 generationExtents{0.0f, 0.0f};    // the rectangle's size, UI units
    Vector2 pivot{0.5f, 0.5f};                // quad positions are relative to it; (0, 0) = bottom-left
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;                 // multiplies the distance from one line to the next
    bool richText = true;                     // <color>, <b>, <i>, <size>, <quad> tags
    // Best fit: the largest whole size in [min, max] at which the text fits the rectangle (every line
    // inside its width without splitting a word, all lines inside its height). fontSize is ignored;
    // <size> tags keep their own sizes.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Pixels per UI unit where the text is shown (the canvas scale): glyphs are rasterised at
    // fontSize * scaleFactor pixels and positions come back in UI units, so scaled text stays sharp.
    float scaleFactor = 1.0f;
};

}  // namespace engine
