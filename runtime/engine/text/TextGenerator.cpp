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

constexpr float FitTolerance = 0.01f;  // pixels
constexpr float ItalicShear = 0.2f;    // horizontal shift per pixel of height above the baseline

struct LineLayout {
    LineSpan span;
    int glyphBegin = 0;
    int glyphEnd = 0;
    FontMetrics metrics;  // the largest of the main font's metrics at the sizes on the line
};

struct Paragraph {
    int begin;
    int end;  // the line feed that ends it, or the end of the text
};

float Round(float v) { return std::floor(v + 0.5f); }

}  // namespace

struct TextGenerator::State {
    explicit State(FontLibrary& fonts) : shaper(fonts) {}

    TextShaper shaper;
    std::vector<char32_t> source;
    RichText text;
    std::vector<char32_t> plain;  // code points of text.chars
    std::vector<Paragraph> paragraphs;
    std::vector<ShapedGlyph> glyphs;
    ShapedChars chars;
    int shapedPixelSize = 0;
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
    Font* mainFont = m_Fonts.Find(settings.font.MainFont());
    if (!mainFont) {
        if (!m_ReportedNoFont) Log::Error("TextGenerator: the text's font chain has no font; texts stay empty");
        m_ReportedNoFont = true;
        return false;
    }
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const auto pixelSizeOf = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };

    // Characters and paragraphs.
    DecodeUtf8(text, s.source);
    TextStyle base;
    base.color = Color32::From(settings.color);
    base.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    base.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    ParseRichText(s.source, settings.richText, base, static_cast<float>(settings.fontSize), s.text);
    const int count = static_cast<int>(s.text.chars.size());
    s.plain.resize(s.text.chars.size());
    s.paragraphs.clear();
    int paragraphBegin = 0;
    for (int i = 0; i < count; ++i) {
        s.plain[static_cast<std::size_t>(i)] = s.text.chars[static_cast<std::size_t>(i)].codepoint;
        if (s.plain[static_cast<std::size_t>(i)] == U'\n') {
            s.paragraphs.push_back({paragraphBegin, i});
            paragraphBegin = i + 1;
        }
    }
    s.paragraphs.push_back({paragraphBegin, count});
    s.shapedPixelSize = 0;

    const auto shapeAt = [&](int pixelSize) {
        if (s.shapedPixelSize == pixelSize) return;
        s.shapedPixelSize = pixelSize;
        s.glyphs.clear();
        s.chars.Resize(s.text.chars.size());
        for (const Paragraph& p : s.paragraphs) {
            s.shaper.ShapeParagraph(s.text, s.plain, p.begin, p.end, settings.font, pixelSize, scale, s.glyphs, s.chars);
        }
    };
    // Breaks and measures the lines of the shaped text; returns true when a word had to be split.
    const auto breakLines = [&](float maxWidth) {
        s.spans.clear();
        bool split = false;
        for (const Paragraph& p : s.paragraphs) {
            split = BreakLines(s.plain, s.chars.advance, s.chars.clusterStart, p.begin, p.end, maxWidth, s.spans) || split;
        }
        s.lines.clear();
        for (const LineSpan& span : s.spans) {
            LineLayout line;
            line.span = span;
            const auto byChar = [](const ShapedGlyph& g, int index) { return g.charIndex < index; };
            line.glyphBegin = static_cast<int>(std::lower_bound(s.glyphs.begin(), s.glyphs.end(), span.begin, byChar) - s.glyphs.begin());
            line.glyphEnd = static_cast<int>(std::lower_bound(s.glyphs.begin(), s.glyphs.end(), span.end, byChar) - s.glyphs.begin());
            int measuredSize = 0;
            for (int i = span.begin; i <= span.end; ++i) {
                // An empty line (or the end of one) is measured at the text's own size.
                const int size = i < span.end ? s.chars.pixelSize[static_cast<std::size_t>(i)] : (span.begin == span.end ? s.shapedPixelSize : 0);
                if (size <= 0 || size == measuredSize) continue;
                measuredSize = size;
                const FontMetrics m = mainFont->Metrics(size);
                line.metrics.ascent = std::max(line.metrics.ascent, m.ascent);
                line.metrics.descent = std::max(line.metrics.descent, m.descent);
                line.metrics.lineHeight = std::max(line.metrics.lineHeight, m.lineHeight);
            }
            s.lines.push_back(line);
        }
        return split;
    };
    const float spacing = settings.lineSpacing;
    const auto totalHeight = [&](std::size_t lineCount) {
        float height = 0.0f;
        for (std::size_t i = 0; i < lineCount; ++i) {
            const auto h = static_cast<float>(s.lines[i].metrics.lineHeight);
            height += i + 1 < lineCount ? h * spacing : h;
        }
        return height;
    };

    const float rectWidth = settings.generationExtents.x * scale;
    const float rectHeight = settings.generationExtents.y * scale;
    const float wrapWidth = settings.horizontalOverflow == HorizontalWrapMode::Wrap ? rectWidth : NoWrap;

    int fontSize = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        int low = std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize);
        int high = std::max(settings.resizeTextMinSize, settings.resizeTextMaxSize);
        fontSize = low;
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            shapeAt(pixelSizeOf(mid));
            const bool split = breakLines(wrapWidth);
            float widest = 0.0f;
            for (const LineLayout& line : s.lines) widest = std::max(widest, line.span.width);
            const bool fits = !split && widest <= rectWidth + FitTolerance &&
                              totalHeight(s.lines.size()) <= rectHeight + FitTolerance;
            if (fits) {
                fontSize = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    out.fontSizeUsed = fontSize;
    shapeAt(pixelSizeOf(fontSize));

    // Preferred width: the widest paragraph unwrapped; preferred height: all lines wrapped.
    float widestParagraph = 0.0f;
    for (const Paragraph& p : s.paragraphs) {
        int shown = p.end;
        while (shown > p.begin && BreakClassOf(s.plain[static_cast<std::size_t>(shown - 1)]) == BreakClass::Space) --shown;
        float width = 0.0f;
        for (int i = p.begin; i < shown; ++i) width += s.chars.advance[static_cast<std::size_t>(i)];
        widestParagraph = std::max(widestParagraph, width);
    }
    breakLines(wrapWidth);
    out.preferredWidth = widestParagraph / scale;
    out.preferredHeight = totalHeight(s.lines.size()) / scale;

    // Lines shown, and the block's place in the rectangle.
    std::size_t shownLines = s.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float top = 0.0f;
        for (shownLines = 0; shownLines < s.lines.size(); ++shownLines) {
            const auto h = static_cast<float>(s.lines[shownLines].metrics.lineHeight);
            if (top + h > rectHeight + FitTolerance) break;
            top += h * spacing;
        }
    }
    const int anchor = static_cast<int>(settings.textAnchor);
    const int column = anchor % 3;  // 0 left, 1 center, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    const float blockHeight = totalHeight(shownLines);
    const float blockTop = row == 0 ? 0.0f : Round((rectHeight - blockHeight) * (row == 1 ? 0.5f : 1.0f));

    // From rectangle pixels (origin top-left, y down) to UI units about the pivot (y up).
    const float pivotX = settings.pivot.x * settings.generationExtents.x;
    const float pivotTop = (1.0f - settings.pivot.y) * settings.generationExtents.y;
    const auto toUi = [&](float x, float y) { return Vector2{x / scale - pivotX, pivotTop - y / scale}; };

    float lineTop = blockTop;
    for (std::size_t l = 0; l < shownLines; ++l) {
        const LineLayout& line = s.lines[l];
        const float x0 = column == 0 ? 0.0f : Round((rectWidth - line.span.width) * (column == 1 ? 0.5f : 1.0f));
        const float baseline = Round(lineTop) + static_cast<float>(line.metrics.ascent);
        TextLineInfo info;
        info.startCharacterIndex = line.span.begin < count ? s.text.chars[static_cast<std::size_t>(line.span.begin)].sourceIndex
                                                           : static_cast<int>(s.source.size());
        info.topY = toUi(0.0f, Round(lineTop)).y;
        info.baselineY = toUi(0.0f, baseline).y;
        info.height = static_cast<float>(line.metrics.lineHeight) / scale;
        info.width = line.span.width / scale;
        out.lines.push_back(info);
        lineTop += static_cast<float>(line.metrics.lineHeight) * spacing;
        if (!withQuads) continue;

        const int glyphCount = line.glyphEnd - line.glyphBegin;
        s.lineLevels.resize(static_cast<std::size_t>(glyphCount));
        for (int g = 0; g < glyphCount; ++g) {
            s.lineLevels[static_cast<std::size_t>(g)] = s.glyphs[static_cast<std::size_t>(line.glyphBegin + g)].level;
        }
        ReorderByLevels(s.lineLevels, s.visualOrder);
        float pen = x0;
        for (int k = 0; k < glyphCount; ++k) {
            const ShapedGlyph& glyph = s.glyphs[static_cast<std::size_t>(line.glyphBegin + s.visualOrder[static_cast<std::size_t>(k)])];
            const StyledChar& c = s.text.chars[static_cast<std::size_t>(glyph.charIndex)];
            const TextStyle& style = s.text.styles[c.style];
            const float left = Round(pen + glyph.offsetX);
            pen += glyph.advance;
            GlyphQuad quad;
            quad.color = style.color;
            quad.characterIndex = c.sourceIndex;
            float boxLeft = left, top, right, bottom;
            if (glyph.image) {
                top = baseline - c.imageSize * scale;
                right = left + glyph.advance;
                bottom = baseline;
            } else {
                const AtlasGlyph atlasGlyph = m_Atlas.Get(glyph.key);
                if (atlasGlyph.IsEmpty()) continue;
                boxLeft = left + static_cast<float>(atlasGlyph.left);
                top = baseline - Round(glyph.offsetY) - static_cast<float>(atlasGlyph.top);
                right = boxLeft + static_cast<float>(atlasGlyph.rect.width);
                bottom = top + static_cast<float>(atlasGlyph.rect.height);
                const float page = static_cast<float>(m_Atlas.PageSize());
                const float u0 = static_cast<float>(atlasGlyph.rect.x) / page;
                const float v0 = static_cast<float>(atlasGlyph.rect.y) / page;
                const float u1 = static_cast<float>(atlasGlyph.rect.x + atlasGlyph.rect.width) / page;
                const float v1 = static_cast<float>(atlasGlyph.rect.y + atlasGlyph.rect.height) / page;
                quad.uv = {Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}, Vector2{u0, v0}};
                quad.page = atlasGlyph.page;
            }
            const float shearTop = style.italic ? ItalicShear * (baseline - top) : 0.0f;
            const float shearBottom = style.italic ? ItalicShear * (baseline - bottom) : 0.0f;
            quad.position = {toUi(boxLeft + shearBottom, bottom), toUi(right + shearBottom, bottom),
                             toUi(right + shearTop, top), toUi(boxLeft + shearTop, top)};
            out.quads.push_back(quad);
        }
    }
    return true;
}

}  // namespace engine
