// Greedy line breaking of one paragraph: breaks at spaces and hyphens between words and around CJK
// and Thai characters, keeps closing punctuation off the start of a line, and splits a word only when
// it alone is wider than the line.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace engine {

struct LineSpan {
    int begin = 0;    // first character
    int end = 0;      // one past the last shown character: trailing spaces are left out
    int next = 0;     // where the next line starts (past the trailing spaces)
    float width = 0;  // advance sum of [begin, end), pixels
};

inline constexpr float NoWrap = std::numeric_limits<float>::infinity();

// Appends the lines of characters [begin, end) of text. advance[i] is character i's advance in
// pixels; clusterStart[i] is 0 for characters drawn as part of an earlier one (ligatures, shaped
// clusters), which never start a line. Returns true when some word had to be split because it was
// wider than maxWidth. An empty paragraph gives one empty line.
bool BreakLines(std::span<const char32_t> text, std::span<const float> advance,
                std::span<const std::uint8_t> clusterStart, int begin, int end, float maxWidth,
                std::vector<LineSpan>& lines);

}  // namespace engine
