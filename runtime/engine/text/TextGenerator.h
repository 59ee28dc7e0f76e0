// The text layout of the UI: parses rich text, shapes it with the font chain, breaks lines, aligns
// them in the rectangle, picks the best-fit size, and emits one atlas quad per visible character.
// Same input, same output. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/TextGeneration.h"
#include "runtime/engine/text/TextGenerationSettings.h"

namespace engine {

class TextGenerator {
public:
    // Both must outlive the generator.
    TextGenerator(FontLibrary& fonts, GlyphAtlas& atlas);
    ~TextGenerator();
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    // Lays out text (UTF-8; "\n" breaks lines) and replaces out's contents, reusing its buffers.
    // Glyphs new to the atlas are rasterised now. Characters no font has show a placeholder box (the
    // code point is logged once). False when the chain has no usable font (logged once), with out empty.
    bool Populate(std::string_view text, const TextGenerationSettings& settings, TextGeneration& out);

    // The same layout without quads (nothing is rasterised): lines, preferred size, best-fit size.
    bool Measure(std::string_view text, const TextGenerationSettings& settings, TextGeneration& out);

private:
    struct State;

    bool Layout(std::string_view text, const TextGenerationSettings& settings, bool withQuads, TextGeneration& out);
    // Shapes at the size (whole UI units), breaks lines at wrapWidth (pixels) and measures them.
    // Returns true when a word had to be split.
    bool LayOutLines(const TextGenerationSettings& settings, int fontSize, float wrapWidth);
    int BestFitSize(const TextGenerationSettings& settings, float wrapWidth);
    // Places the shown lines in the rectangle and, with quads, emits the glyphs of each.
    void PlaceLines(const TextGenerationSettings& settings, bool withQuads, TextGeneration& out);

    FontLibrary& m_Fonts;
    GlyphAtlas& m_Atlas;
    std::unique_ptr<State> m_State;  // reused buffers: steady-state layouts allocate nothing new
    bool m_ReportedNoFont = false;
};

}  // namespace engine
