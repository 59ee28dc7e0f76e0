// Layout passes: shape at a size, break lines, measure them; best fit repeats the first three in a
// binary search over whole sizes; the last pass places lines and emits quads.
#include "runtime/engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/text/internal/Bidi.h"
#include "runtime/engine/text/internal/Font.h"
#include "runtime/engine/text/internal/LineBreaker.h"
#include "runtime/engine/text/internal/RichText.h"
#include "runtime/engine/text/internal/TextShaper.h"
#include "runtime/engine/text/internal/UnicodeClasses.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

// Turns a UTF-8 string and its settings into lines and glyph quads. Layout decodes and parses the
// text and splits it at line feeds; LayOutLines shapes and breaks it at one size, after
// BestFitSize has searched for that size if asked; PlaceLines aligns the lines and fetches glyphs
// from the atlas. The passes share one State, which each run overwrites while reusing its buffers.
// They work in pixels, while settings and results are in UI units, with State::scale between them.
constexpr float FitTolerance = 0.01f;  // pixels
// A point 20 px above the baseline moves 4 px right, and one below it moves left.
constexpr float ItalicShear = 0.2f;    // horizontal shift per pixel of height above the baseline

// The glyph numbers are a half-open range into State::glyphs, in text order rather than screen
// order.
struct LineLayout {
    LineSpan span;
    int glyphBegin = 0;
    int glyphEnd = 0;
    FontMetrics metrics;  // the largest of the main font's metrics at the sizes on the line
};

// "ab", a line feed and "c" give {0, 2} and {3, 4}: the line feed belongs to neither.
struct Paragraph {
    int begin;
    int end;  // the line feed that ends it, or the end of the text
};

// Halves always go up, so -2.5 becomes -2 where std::lround would give -3; rounding does not
// change direction at zero.
float Round(float v) { return std::floor(v + 0.5f); }

}  // namespace

struct TextGenerator::State {
    explicit State(FontLibrary& fonts) : shaper(fonts) {}

    // Height in pixels of the first lineCount lines: each line's height times the spacing to the
    // next, and the last line's own height.
    float BlockHeight(std::size_t lineCount, float spacing) const {
        float height = 0.0f;
        for (std::size_t i = 0; i < lineCount; ++i) {
            const auto h = static_cast<float>(lines[i].metrics.lineHeight);
            // Three lines of 20 px at spacing 1.5 make 30 + 30 + 20 = 80.
            height += i + 1 < lineCount ? h * spacing : h;
        }
        return height;
    }

    TextShaper shaper;
    Font* mainFont = nullptr;
    float scale = 1.0f;  // pixels per UI unit
    // Tags included; the sourceIndex values reported to callers count in this array, while the
    // other character indices count in text.chars.
    std::vector<char32_t> source;
    RichText text;
    std::vector<char32_t> plain;  // code points of text.chars
    std::vector<Paragraph> paragraphs;
    // Must stay sorted by charIndex, because LayOutLines finds each line's glyphs by binary
    // search.
    std::vector<ShapedGlyph> glyphs;
    ShapedChars chars;
    int shapedPixelSize = 0;  // what glyphs and chars hold; 0 = nothing yet
    std::vector<LineSpan> spans;
    std::vector<LineLayout> lines;
    std::vector<std::uint8_t> lineLevels;
    std::vector<int> visualOrder;
};

TextGenerator::TextGenerator(FontLibrary& fonts, GlyphAtlas& atlas)
    : m_Fonts(fonts), m_Atlas(atlas), m_State(std::make_unique<State>(fonts)) {}

TextGenerator::~TextGenerator() = default;

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings, TextGeneration& out) {
    return Layout(text, settings, true, out);
}

bool TextGenerator::Measure(std::string_view text, const TextGenerationSettings& settings, TextGeneration& out) {
    return Layout(text, settings, false, out);
}

bool TextGenerator::Layout(std::string_view text, const TextGenerationSettings& settings, bool withQuads,
                           TextGeneration& out) {
    out.Clear();
    State& s = *m_State;
    s.mainFont = m_Fonts.Find(settings.font.MainFont());
    if (!s.mainFont) {
        if (!m_ReportedNoFont) Log::Error("TextGenerator: the text's font chain has no font; texts stay empty");
        m_ReportedNoFont = true;
        return false;
    }
    // Results are divided by the scale, so zero and negative values are replaced by 1.
    s.scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;

    DecodeUtf8(text, s.source);
    TextStyle base;
    base.color = Color32(settings.color);
    base.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    base.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    ParseRichText(s.source, settings.richText, base, static_cast<float>(settings.fontSize), s.text);
    const int count = static_cast<int>(s.text.chars.size());
    s.plain.resize(s.text.chars.size());
    s.paragraphs.clear();
    int paragraphBegin = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t c = s.text.chars[static_cast<std::size_t>(i)].codepoint;
        s.plain[static_cast<std::size_t>(i)] = c;
        if (c == U'\n') {
            s.paragraphs.push_back({paragraphBegin, i});
            paragraphBegin = i + 1;
        }
    }
    // Pushed unconditionally, so an empty text, or one ending in a line feed, still has a last
    // empty paragraph.
    s.paragraphs.push_back({paragraphBegin, count});
    // The text may have changed while the pixel size did not, so the shaping of the previous call
    // must not be reused.
    s.shapedPixelSize = 0;

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float wrapWidth = wrap ? settings.generationExtents.x * s.scale : NoWrap;
    out.fontSizeUsed = settings.resizeTextForBestFit ? BestFitSize(settings, wrapWidth) : settings.fontSize;
    // Needed after best fit too: the search leaves State at the last size it tried, which may not
    // be the one it chose.
    LayOutLines(settings, out.fontSizeUsed, wrapWidth);

    float widestParagraph = 0.0f;
    for (const Paragraph& p : s.paragraphs) {
        // Trailing spaces do not count towards the preferred width.
        int shown = p.end;
        while (shown > p.begin && BreakClassOf(s.plain[static_cast<std::size_t>(shown - 1)]) == BreakClass::Space) --shown;
        float width = 0.0f;
        for (int i = p.begin; i < shown; ++i) width += s.chars.advance[static_cast<std::size_t>(i)];
        widestParagraph = std::max(widestParagraph, width);
    }
    out.preferredWidth = widestParagraph / s.scale;
    // Uses all lines, before PlaceLines truncates any.
    out.preferredHeight = s.BlockHeight(s.lines.size(), settings.lineSpacing) / s.scale;
    PlaceLines(settings, withQuads, out);
    return true;
}

bool TextGenerator::LayOutLines(const TextGenerationSettings& settings, int fontSize, float wrapWidth) {
    State& s = *m_State;
    // A size of 14 at scale 1.5 is shaped at 21 px.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * s.scale)), 1, MaxGlyphPixelSize);
    // Different UI sizes can round to the same pixel size, such as 15 and 16 at scale 0.5, which
    // both give 8; shaping is then skipped and only the line breaking runs again.
    if (s.shapedPixelSize != pixelSize) {
        s.shapedPixelSize = pixelSize;
        s.glyphs.clear();
        s.chars.Resize(s.text.chars.size());
        for (const Paragraph& p : s.paragraphs) {
            s.shaper.ShapeParagraph(s.text, s.plain, p.begin, p.end, settings.font, pixelSize, s.scale, s.glyphs,
                                    s.chars);
        }
    }

    s.spans.clear();
    bool split = false;
    for (const Paragraph& p : s.paragraphs) {
        // BreakLines stands left of || so that later paragraphs are still broken after one reports
        // a split.
        split = BreakLines(s.plain, s.chars.advance, s.chars.clusterStart, p.begin, p.end, wrapWidth, s.spans) || split;
    }

    s.lines.clear();
    // Gives the first glyph at or after a character, so characters without a glyph of their own
    // need no special case.
    const auto glyphAt = [&](int charIndex) {
        const auto it = std::lower_bound(s.glyphs.begin(), s.glyphs.end(), charIndex,
                                         [](const ShapedGlyph& g, int index) { return g.charIndex < index; });
        return static_cast<int>(it - s.glyphs.begin());
    };
    for (const LineSpan& span : s.spans) {
        LineLayout line;
        line.span = span;
        line.glyphBegin = glyphAt(span.begin);
        line.glyphEnd = glyphAt(span.end);
        // The main font's metrics at every size on the line; an empty line has the text's own size.
        int measuredSize = 0;
        // Runs one step past the end for the sake of empty lines, which take the text's own size
        // there. On other lines the extra step yields 0 and is skipped.
        for (int i = span.begin; i <= span.end; ++i) {
            const bool empty = span.begin == span.end;
            const int size = i < span.end ? s.chars.pixelSize[static_cast<std::size_t>(i)] : (empty ? pixelSize : 0);
            // Skips runs of equal size. A size that comes back later is measured again, which the
            // maxima below absorb.
            if (size <= 0 || size == measuredSize) continue;
            measuredSize = size;
            const FontMetrics m = s.mainFont->Metrics(size);
            line.metrics.ascent = std::max(line.metrics.ascent, m.ascent);
            line.metrics.descent = std::max(line.metrics.descent, m.descent);
            line.metrics.lineHeight = std::max(line.metrics.lineHeight, m.lineHeight);
        }
        s.lines.push_back(line);
    }
    return split;
}

// Binary search that takes it that if one size does not fit, no larger one does. From 10 to 40 it
// tries 25 first, then 33 if that fits or 17 if not.
int TextGenerator::BestFitSize(const TextGenerationSettings& settings, float wrapWidth) {
    State& s = *m_State;
    const float rectWidth = settings.generationExtents.x * s.scale;
    const float rectHeight = settings.generationExtents.y * s.scale;
    // Accepts the two limits in either order.
    int low = std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize);
    int high = std::max(settings.resizeTextMinSize, settings.resizeTextMaxSize);
    // Returned as it stands when no size fits, so the text then gets the smallest size and may
    // overflow.
    int best = low;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const bool split = LayOutLines(settings, mid, wrapWidth);
        // Line breaking alone does not settle the width: with wrapping off, lines run on
        // regardless of the rectangle.
        const bool tooWide = std::any_of(s.lines.begin(), s.lines.end(),
                                         [&](const LineLayout& l) { return l.span.width > rectWidth + FitTolerance; });
        // The tolerance keeps float rounding from rejecting a size that fits exactly.
        if (!split && !tooWide && s.BlockHeight(s.lines.size(), settings.lineSpacing) <= rectHeight + FitTolerance) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

void TextGenerator::PlaceLines(const TextGenerationSettings& settings, bool withQuads, TextGeneration& out) {
    State& s = *m_State;
    const float scale = s.scale;
    const float rectWidth = settings.generationExtents.x * scale;
    const float rectHeight = settings.generationExtents.y * scale;
    const float spacing = settings.lineSpacing;

    std::size_t shownLines = s.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float top = 0.0f;
        for (shownLines = 0; shownLines < s.lines.size(); ++shownLines) {
            const auto h = static_cast<float>(s.lines[shownLines].metrics.lineHeight);
            // The gap after a line is not held against it: at height 50, two lines of 20 px with
            // spacing 1.5 end at exactly 50 and both show. If the first line is too tall, nothing
            // shows.
            if (top + h > rectHeight + FitTolerance) break;
            top += h * spacing;
        }
    }
    // Relies on the enum's order, three columns by three rows: MiddleRight is 5, so 5 % 3 = 2
    // gives 1 and 5 / 3 = 1 gives 0.5.
    const int anchor = static_cast<int>(settings.textAnchor);
    const float alignX = 0.5f * static_cast<float>(anchor % 3);  // 0 left, 0.5 center, 1 right
    const float alignY = 0.5f * static_cast<float>(anchor / 3);  // 0 upper, 0.5 middle, 1 lower
    // Only shown lines count. With vertical overflow the free space can be negative, and
    // middle-aligned text then sticks out evenly above and below.
    float lineTop = Round((rectHeight - s.BlockHeight(shownLines, spacing)) * alignY);

    // Rectangle pixels (origin top-left, y down) to UI units about the pivot (y up).
    const float pivotX = settings.pivot.x * settings.generationExtents.x;
    const float pivotTop = (1.0f - settings.pivot.y) * settings.generationExtents.y;
    // For a 200 x 100 rectangle with a centred pivot at scale 1, the top-left pixel (0, 0) becomes
    // (-100, 50).
    const auto toUi = [&](float x, float y) { return Vector2{x / scale - pivotX, pivotTop - y / scale}; };

    for (std::size_t l = 0; l < shownLines; ++l) {
        const LineLayout& line = s.lines[l];
        // Only the copy is rounded; lineTop keeps its fraction so errors do not add up. Lines of
        // 15 px at spacing 1.1 start at 0, 17 and 33.
        const float top = Round(lineTop);
        const float baseline = top + static_cast<float>(line.metrics.ascent);
        // An empty last line begins past the last character, so there is none to read an index
        // from; it reports the source length.
        const bool atEnd = line.span.begin >= static_cast<int>(s.text.chars.size());
        TextLineInfo info;
        info.startCharacterIndex = atEnd ? static_cast<int>(s.source.size())
                                         : s.text.chars[static_cast<std::size_t>(line.span.begin)].sourceIndex;
        info.topY = toUi(0.0f, top).y;
        info.baselineY = toUi(0.0f, baseline).y;
        info.height = static_cast<float>(line.metrics.lineHeight) / scale;
        info.width = line.span.width / scale;
        out.lines.push_back(info);
        lineTop += static_cast<float>(line.metrics.lineHeight) * spacing;
        // Measuring stops here, with the line information filled in and the atlas untouched.
        if (!withQuads) continue;

        // Glyphs in visual order, pen from the aligned line start.
        const int glyphCount = line.glyphEnd - line.glyphBegin;
        s.lineLevels.resize(static_cast<std::size_t>(glyphCount));
        for (int g = 0; g < glyphCount; ++g) {
            s.lineLevels[static_cast<std::size_t>(g)] = s.glyphs[static_cast<std::size_t>(line.glyphBegin + g)].level;
        }
        // The order holds offsets from glyphBegin, which is why it is added back below.
        ReorderByLevels(s.lineLevels, s.visualOrder);
        float pen = Round((rectWidth - line.span.width) * alignX);
        for (const int k : s.visualOrder) {
            const ShapedGlyph& glyph = s.glyphs[static_cast<std::size_t>(line.glyphBegin + k)];
            const StyledChar& c = s.text.chars[static_cast<std::size_t>(glyph.charIndex)];
            const TextStyle& style = s.text.styles[c.style];
            // The glyph snaps to a whole pixel while the pen keeps its fraction: advances of 7.4
            // put glyphs at 0, 7 and 15.
            float left = Round(pen + glyph.offsetX);
            // Moved before the empty-glyph check below, so spaces still take up their width.
            pen += glyph.advance;
            GlyphQuad quad;
            quad.color = style.color;
            quad.characterIndex = c.sourceIndex;
            float top, right, bottom;
            if (glyph.image) {
                // An image place stands on the baseline and keeps NoPage and its default UVs, as
                // it has no atlas glyph.
                top = baseline - c.imageSize * scale;
                right = left + glyph.advance;
                bottom = baseline;
            } else {
                // May add glyphs or pages to the atlas, so its textures must be uploaded after
                // this and before the quads are drawn.
                const AtlasGlyph atlasGlyph = m_Atlas.Get(glyph.key);
                if (atlasGlyph.IsEmpty()) continue;
                left += static_cast<float>(atlasGlyph.left);
                // Pixel y grows downwards here, so offsets that point up from the baseline are
                // subtracted.
                top = baseline - Round(glyph.offsetY) - static_cast<float>(atlasGlyph.top);
                right = left + static_cast<float>(atlasGlyph.rect.width);
                bottom = top + static_cast<float>(atlasGlyph.rect.height);
                const float page = static_cast<float>(m_Atlas.PageSize());
                const float u0 = static_cast<float>(atlasGlyph.rect.x) / page;
                const float v0 = static_cast<float>(atlasGlyph.rect.y) / page;
                const float u1 = static_cast<float>(atlasGlyph.rect.x + atlasGlyph.rect.width) / page;
                const float v1 = static_cast<float>(atlasGlyph.rect.y + atlasGlyph.rect.height) / page;
                // Follows the corner order of position; v grows downwards, so the two bottom
                // corners come first with v1.
                quad.uv = {Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}, Vector2{u0, v0}};
                quad.page = atlasGlyph.page;
            }
            const float shearTop = style.italic ? ItalicShear * (baseline - top) : 0.0f;
            // Negative for a glyph that reaches below the baseline, which slants its lower part to
            // the left.
            const float shearBottom = style.italic ? ItalicShear * (baseline - bottom) : 0.0f;
            quad.position = {toUi(left + shearBottom, bottom), toUi(right + shearBottom, bottom),
                             toUi(right + shearTop, top), toUi(left + shearTop, top)};
            out.quads.push_back(quad);
        }
    }
}

}  // namespace engine
