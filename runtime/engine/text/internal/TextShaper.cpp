// Font choice, run splitting and the two shaping paths. HarfBuzz gets the whole paragraph as context
// so that joining and reordering see across run edges.
#include "runtime/engine/text/internal/TextShaper.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/text/internal/Bidi.h"
#include "runtime/engine/text/internal/Font.h"
#include "runtime/engine/text/internal/UnicodeClasses.h"

namespace engine {
namespace {

// A tab is a fixed width, not a jump to the next tab stop.
constexpr int TabSpaces = 4;

// found is compared too, so characters without a glyph form runs of their own and become
// placeholders.
bool SameFont(const FontChoice& a, const FontChoice& b) {
    return a.font == b.font && a.syntheticBold == b.syntheticBold && a.found == b.found;
}

}  // namespace

// assign rather than resize, because old values must go: ShapeComplex adds to advance, and
// characters that start no cluster are left at the 0 written here.
void ShapedChars::Resize(std::size_t count) {
    advance.assign(count, 0.0f);
    clusterStart.assign(count, 0);
    level.assign(count, 0);
    pixelSize.assign(count, 0);
}

TextShaper::TextShaper(FontLibrary& fonts) : m_Fonts(fonts), m_Buffer(hb_buffer_create()) {}

// Works in three steps: bidirectional levels, then font, script and pixel size per character, then
// runs. The order matters, as a run ends wherever one of those values changes. Levels, sizes and
// advances are indexed over the whole text, but m_CharFonts from the start of the paragraph.
void TextShaper::ShapeParagraph(const RichText& text, std::span<const char32_t> codepoints, int begin, int end,
                                const FontChain& chain, int basePixelSize, float scale,
                                std::vector<ShapedGlyph>& glyphs, ShapedChars& chars) {
    const auto count = static_cast<std::size_t>(end - begin);
    const std::span<const char32_t> paragraph = codepoints.subspan(static_cast<std::size_t>(begin), count);
    ResolveBidiLevels(paragraph, std::span(chars.level).subspan(static_cast<std::size_t>(begin), count), m_BidiScratch);

    // Font and script of every character; neutral characters carry on the script before them.
    m_CharFonts.resize(count);
    // Starts as the main font, marked found, so ignorable characters or images at the start of the
    // paragraph have a font to take.
    FontChoice previous{chain.MainFont(), false, true};
    bool previousBold = false;
    ComplexScript script = ComplexScript::None;
    for (int i = begin; i < end; ++i) {
        const StyledChar& c = text.chars[static_cast<std::size_t>(i)];
        const TextStyle& style = text.styles[c.style];
        // A size tag of 10 at scale 1.5 gives 15 pixels. The lower bound of 1 keeps tiny sizes
        // from rounding to 0.
        chars.pixelSize[static_cast<std::size_t>(i)] =
            style.size > 0.0f ? std::clamp(static_cast<int>(std::lround(style.size * scale)), 1, MaxGlyphPixelSize)
                              : basePixelSize;
        // Ignorable characters and images take over the font before them, so a zero-width joiner
        // inside a word doesn't cut the run for want of a glyph.
        FontChoice choice = previous;
        if (!IsIgnorable(c.codepoint) && c.imageSize <= 0.0f) {
            // The previous choice is passed on only while bold is unchanged; otherwise an empty
            // one goes in, so a choice made for the other weight isn't carried over.
            choice = m_Fonts.Choose(chain, c.codepoint, style.bold, previousBold == style.bold ? previous : FontChoice{});
            if (!choice.found) m_Fonts.ReportMissingGlyph(c.codepoint);
            previousBold = style.bold;
        }
        // Spaces, ASCII digits and marks keep the current script, so an Arabic phrase isn't cut at
        // each space. Neutral characters at the start have None.
        if (!IsScriptNeutral(c.codepoint)) script = ComplexScriptOf(c.codepoint);
        m_CharFonts[static_cast<std::size_t>(i - begin)] = {choice, script};
        // A failed choice isn't remembered, so characters after a missing glyph continue from the
        // last font that worked.
        if (choice.found) previous = choice;
    }

    for (int runBegin = begin; runBegin < end;) {
        const auto at = [&](int i) { return static_cast<std::size_t>(i); };
        const CharFont& first = m_CharFonts[at(runBegin - begin)];
        // An image is always a run of one character, and it also ends the run before it.
        const bool image = text.chars[at(runBegin)].imageSize > 0.0f;
        int runEnd = runBegin + 1;
        while (!image && runEnd < end) {
            const CharFont& next = m_CharFonts[at(runEnd - begin)];
            if (text.chars[at(runEnd)].imageSize > 0.0f || !SameFont(next.choice, first.choice) ||
                next.script != first.script || chars.level[at(runEnd)] != chars.level[at(runBegin)] ||
                chars.pixelSize[at(runEnd)] != chars.pixelSize[at(runBegin)]) {
                break;
            }
            ++runEnd;
        }
        if (image) {
            const StyledChar& c = text.chars[at(runBegin)];
            ShapedGlyph glyph;
            glyph.image = true;
            // Width is a fraction of the height: size 20, width 1.5 and scale 2 give 60 pixels.
            glyph.advance = c.imageSize * c.imageWidth * scale;
            glyph.charIndex = runBegin;
            glyph.level = chars.level[at(runBegin)];
            glyphs.push_back(glyph);
            chars.advance[at(runBegin)] = glyph.advance;
            chars.clusterStart[at(runBegin)] = 1;
        } else if (first.script == ComplexScript::None || !first.choice.found ||
                   !ShapeComplex(paragraph, begin, runBegin, runEnd, first.choice, glyphs, chars)) {
            // Reached for plain scripts, for missing fonts, and when ShapeComplex returned false.
            // That last case is sound because ShapeComplex gives up before writing any glyph or
            // advance.
            ShapeSimple(text, runBegin, runEnd, first.choice, glyphs, chars);
        }
        runBegin = runEnd;
    }
}

void TextShaper::ShapeSimple(const RichText& text, int begin, int end, const FontChoice& choice,
                             std::vector<ShapedGlyph>& glyphs, ShapedChars& chars) {
    Font* font = m_Fonts.Find(choice.font);
    // Size and level are read from the first character only, since a run holds one value of each.
    const int pixelSize = chars.pixelSize[static_cast<std::size_t>(begin)];
    const std::uint8_t level = chars.level[static_cast<std::size_t>(begin)];
    int previousGlyph = -1;
    char32_t previousCodepoint = 0;
    for (int i = begin; i < end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const char32_t c = text.chars[at].codepoint;
        // No glyph is made, so the character keeps advance 0 and clusterStart 0 and can't begin a
        // line.
        if (IsIgnorable(c)) continue;
        ShapedGlyph glyph;
        glyph.key = {choice.font, static_cast<std::uint16_t>(pixelSize), GlyphKind::Codepoint, choice.syntheticBold, c};
        glyph.charIndex = i;
        glyph.level = level;
        if (!choice.found || !font) {
            // Clearing font, bold and id gives all missing characters of one pixel size the same
            // key, so they share one placeholder.
            glyph.key.kind = GlyphKind::Placeholder;
            glyph.key.font = {};
            glyph.key.syntheticBold = false;
            glyph.key.id = 0;
            glyph.advance = static_cast<float>(PlaceholderBox::AtSize(pixelSize).advance);
        } else if (c == U'\t') {
            // Uses the key of a space with a wider advance: a 5 pixel space makes a 20 pixel tab.
            glyph.key.id = U' ';
            glyph.advance = static_cast<float>(TabSpaces * font->Advance(pixelSize, choice.syntheticBold, U' '));
        } else {
            glyph.advance = static_cast<float>(font->Advance(pixelSize, choice.syntheticBold, c));
            if (previousGlyph >= 0) {
                const float kerning = static_cast<float>(font->Kerning(pixelSize, previousCodepoint, c));
                // Kerning is known only once the second glyph of a pair arrives, so it is added to
                // the first afterwards. Both the glyph and its character must change, or line
                // widths would disagree with the drawn positions.
                glyphs[static_cast<std::size_t>(previousGlyph)].advance += kerning;
                chars.advance[static_cast<std::size_t>(glyphs[static_cast<std::size_t>(previousGlyph)].charIndex)] += kerning;
            }
            // An index, not a pointer, because glyphs may reallocate as it grows.
            previousGlyph = static_cast<int>(glyphs.size());
            previousCodepoint = c;
        }
        chars.advance[at] = glyph.advance;
        chars.clusterStart[at] = 1;
        glyphs.push_back(glyph);
    }
}

// Passes the run to HarfBuzz as a window into the paragraph. Cluster values come back as paragraph
// indices, so adding paragraphBegin turns them into text indices.
bool TextShaper::ShapeComplex(std::span<const char32_t> paragraph, int paragraphBegin, int begin, int end,
                              const FontChoice& choice, std::vector<ShapedGlyph>& glyphs, ShapedChars& chars) {
    Font* font = m_Fonts.Find(choice.font);
    const int pixelSize = chars.pixelSize[static_cast<std::size_t>(begin)];
    hb_font_t* shaper = font ? font->Shaper(pixelSize) : nullptr;
    if (!shaper) return false;
    const std::uint8_t level = chars.level[static_cast<std::size_t>(begin)];

    hb_buffer_t* buffer = m_Buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(paragraph.data()),
                             static_cast<int>(paragraph.size()), static_cast<unsigned>(begin - paragraphBegin),
                             end - begin);
    // Odd bidirectional levels run right to left.
    hb_buffer_set_direction(buffer, level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // A fixed language: HarfBuzz would otherwise take the process locale, and output would differ
    // between machines.
    static const hb_language_t Language = hb_language_from_string("und", -1);
    hb_buffer_set_language(buffer, Language);
    // Clusters stay in order without merging every mark into its base, so a mark can have
    // clusterStart 1.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    // Fills in only what is still unset, here the script, so it must come after the text,
    // direction and language.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const bool reversed = HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer));
    for (unsigned k = 0; k < count; ++k) {
        // Right-to-left output comes in visual order; glyphs are kept in logical order.
        const unsigned g = reversed ? count - 1 - k : k;
        ShapedGlyph glyph;
        // After shaping, the codepoint field holds a glyph index of the font, hence the GlyphIndex
        // kind.
        glyph.key = {choice.font, static_cast<std::uint16_t>(pixelSize), GlyphKind::GlyphIndex, choice.syntheticBold,
                     infos[g].codepoint};
        // Positions are in 1/64 pixel: 640 becomes 10.
        glyph.advance = static_cast<float>(positions[g].x_advance) / 64.0f;
        glyph.offsetX = static_cast<float>(positions[g].x_offset) / 64.0f;
        glyph.offsetY = static_cast<float>(positions[g].y_offset) / 64.0f;
        glyph.charIndex = paragraphBegin + static_cast<int>(infos[g].cluster);
        glyph.level = level;
        // Added rather than set, as one character can produce several glyphs. Characters absorbed
        // into a ligature keep advance 0 and clusterStart 0.
        chars.advance[static_cast<std::size_t>(glyph.charIndex)] += glyph.advance;
        chars.clusterStart[static_cast<std::size_t>(glyph.charIndex)] = 1;
        glyphs.push_back(glyph);
    }
    return true;
}

}  // namespace engine
