// Cutting one axis of a surface into stretches that each show a range of texture coordinates:
// stretched, nine-slice (fixed borders and a stretched or repeated middle) and repeating (tiles,
// scrolling detail). The renderers build their grids from one list per axis.
#pragma once

#include <array>

namespace engine {

// Positions p0..p1 (object or world units) show texture coordinates t0..t1, linearly.
struct AxisSpan {
    float p0, p1, t0, t1;
};

// Fixed capacity, so building a sprite allocates nothing. A repeat longer than kMaxRepeats tiles is
// stretched to kMaxRepeats tiles instead (a guard against huge draw sizes, not a look to rely on).
class AxisSpans {
public:
    static constexpr int kMaxRepeats = 64;

    int Count() const { return m_Count; }
    const AxisSpan& operator[](int i) const { return m_Spans[static_cast<std::size_t>(i)]; }

    // One stretch; nothing for an empty one.
    void AddStretched(float p0, float p1, float t0, float t1);
    // p0..p1 where a repeat coordinate runs from u0 (at p0) to u1 (at p1); each whole unit of it shows
    // t0..t1 once, so the span is cut wherever the coordinate crosses a whole number. Either way round.
    void AddRepeating(float p0, float p1, float u0, float u1, float t0, float t1);
    // Nine-slice along one axis: borders b0 and b1 (same units as p) show t0..tb0 and tb1..t1; the
    // middle shows tb0..tb1 stretched, or repeated once per `repeatLength` when that is above 0. When
    // the borders do not fit, both shrink in proportion and the middle vanishes.
    void AddSliced(float p0, float p1, float b0, float b1, float t0, float tb0, float tb1, float t1,
                   float repeatLength);

private:
    static constexpr int kCapacity = kMaxRepeats + 3;  // a partial tile at each end, two borders
    std::array<AxisSpan, kCapacity> m_Spans;  // only the first m_Count are set
    int m_Count = 0;
};

}  // namespace engine
