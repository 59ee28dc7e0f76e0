// Line breaking by break classes: one pass keeping the last break opportunity of the current line.
#include "runtime/engine/text/internal/LineBreaker.h"

#include "runtime/engine/text/internal/UnicodeClasses.h"

namespace engine {
namespace {

// Absorbs float rounding in the running sum, so a line that measures 100.0005 against a limit of
// 100 still fits.
constexpr float WidthTolerance = 0.001f;

// Test order matters: a space before wins over NoBreakBefore, so "a !" may wrap ahead of the '!',
// while glue on either side has already refused the break.
bool CanBreakBetween(BreakClass before, BreakClass after) {
    if (after == BreakClass::Space || after == BreakClass::Mark || after == BreakClass::Glue) return false;
    if (before == BreakClass::Glue) return false;
    if (before == BreakClass::Space) return true;
    if (after == BreakClass::NoBreakBefore || before == BreakClass::NoBreakAfter) return false;
    if (before == BreakClass::Hyphen) return after == BreakClass::Letter || after == BreakClass::BreakAround;
    return before == BreakClass::BreakAround || after == BreakClass::BreakAround;
}

}  // namespace

bool BreakLines(std::span<const char32_t> text, std::span<const float> advance,
                std::span<const std::uint8_t> clusterStart, int begin, int end, float maxWidth,
                std::vector<LineSpan>& lines) {
    const auto at = [](auto span, int i) { return span[static_cast<std::size_t>(i)]; };
    const auto sum = [&](int from, int to) {
        float width = 0.0f;
        for (int k = from; k < to; ++k) width += at(advance, k);
        return width;
    };
    const auto emit = [&](int from, int to) {
        int shown = to;
        while (shown > from && BreakClassOf(at(text, shown - 1)) == BreakClass::Space) --shown;
        lines.push_back({from, shown, to, sum(from, shown)});
    };

    bool splitWord = false;
    int lineStart = begin;
    float width = 0.0f;  // advance sum of [lineStart, i)
    int lastBreak = -1;
    float widthAtBreak = 0.0f;
    BreakClass previous = BreakClass::Space;
    for (int i = begin; i < end; ++i) {
        const BreakClass current = BreakClassOf(at(text, i));
        // Tested before character i is added, so widthAtBreak is exactly the width of [lineStart,
        // i).
        if (i > lineStart && at(clusterStart, i) && CanBreakBetween(previous, current)) {
            lastBreak = i;
            widthAtBreak = width;
        }
        // Spaces never trigger a wrap; they hang past the edge and emit trims them. With advances
        // of 10 and a limit of 35, "ab cde" wraps at 'c': the line shows 2 characters, width 20,
        // next 3. It loops because the part carried over may itself still be too wide.
        while (current != BreakClass::Space && i > lineStart && width + at(advance, i) > maxWidth + WidthTolerance) {
            if (lastBreak > lineStart) {
                emit(lineStart, lastBreak);
                width -= widthAtBreak;
                lineStart = lastBreak;
                lastBreak = -1;
                continue;
            }
            int cut = i;
            // Backs up to a cluster start that is not a mark, so neither a ligature nor an
            // accented letter is torn apart.
            while (cut > lineStart && (!at(clusterStart, cut) || BreakClassOf(at(text, cut)) == BreakClass::Mark)) {
                --cut;
            }
            if (cut == lineStart) break;  // one cluster wider than the line: it overflows
            emit(lineStart, cut);
            // Characters [cut, i) move to the new line, so their width is summed afresh.
            width = sum(cut, i);
            lineStart = cut;
            lastBreak = -1;
            splitWord = true;
        }
        width += at(advance, i);
        if (current != BreakClass::Mark) previous = current;
    }
    emit(lineStart, end);
    return splitWord;
}

}  // namespace engine
