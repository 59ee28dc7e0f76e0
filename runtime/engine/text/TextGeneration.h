// What the text layout gives a UI graphic: one quad per visible character (positions, atlas UVs,
// colour and the character it came from), the lines, and the text's preferred size.
#pragma once

#include <array>
#include <vector>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Color.h"

namespace engine {

struct GlyphQuad {
    static constexpr int NoPage = -1;

    // Corners bottom-left, bottom-right, top-right, top-left (as render quads), in UI units relative
    // to the rectangle's pivot, y up. Italic quads are sheared, so not always axis-aligned.
    std::array<Vector2, 4> position;
    // Atlas page UVs of the same corners; (0, 0) is the page's top-left, as the render backend's.
    // uv[3] and uv[1] are the glyph's box in the page (what an outline effect keeps samples inside).
    std::array<Vector2, 4> uv;
    int page = NoPage;       // GlyphAtlas page; NoPage for an inline image place (a <quad> tag)
    Color32 color;
    int characterIndex = 0;  // code point index in the source string, tags counted
};

struct TextLineInfo {
    int startCharacterIndex = 0;  // source index of the line's first character
    float topY = 0.0f;            // UI units, relative to the pivot, y up
    float baselineY = 0.0f;
    float height = 0.0f;          // line height (before line spacing)
    float width = 0.0f;           // advance sum without trailing spaces
};

struct TextGeneration {
    std::vector<GlyphQuad> quads;      // line by line, left to right on screen within a line
    std::vector<TextLineInfo> lines;   // the lines shown (truncation leaves some out)
    // The text's natural size for layout fitting, UI units: the widest line with no wrapping, and the
    // height of every line wrapped to the rectangle's width (none truncated).
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
    int fontSizeUsed = 0;              // UI units: fontSize, or the size best fit chose

    void Clear() {
        quads.clear();
        lines.clear();
        preferredWidth = preferredHeight = 0.0f;
        fontSizeUsed = 0;
    }
};

}  // namespace engine
