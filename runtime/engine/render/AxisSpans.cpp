// Axis spans: the cut points of repeats (whole numbers of the repeat coordinate) and the nine-slice
// border shrinking.
#include "runtime/engine/render/AxisSpans.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/engine/math/Mathf.h"

namespace engine {

void AxisSpans::AddStretched(float p0, float p1, float t0, float t1) {
    if (p0 == p1) return;
    assert(m_Count < kCapacity);
    m_Spans[static_cast<std::size_t>(m_Count++)] = {p0, p1, t0, t1};
}

void AxisSpans::AddRepeating(float p0, float p1, float u0, float u1, float t0, float t1) {
    if (p0 == p1 || u0 == u1) return;
    // Only the fraction of the start matters (a scrolled offset grows without bound).
    const float whole = std::floor(u0);
    u1 -= whole;
    u0 -= whole;
    if (std::fabs(u1 - u0) > kMaxRepeats) u1 = u0 + (u1 > u0 ? 1.0f : -1.0f) * kMaxRepeats;
    const bool forward = u1 > u0;
    const auto positionAt = [&](float u) { return p0 + (u - u0) / (u1 - u0) * (p1 - p0); };
    float u = u0;
    for (int stretch = 0; stretch <= kMaxRepeats && u != u1; ++stretch) {
        const float next = forward ? std::min(std::floor(u) + 1.0f, u1) : std::max(std::ceil(u) - 1.0f, u1);
        const float cell = std::floor(std::min(u, next));  // the whole repeat this stretch lies in
        const float f0 = u - cell;
        const float f1 = next - cell;
        AddStretched(positionAt(u), positionAt(next), t0 + f0 * (t1 - t0), t0 + f1 * (t1 - t0));
        u = next;
    }
}

void AxisSpans::AddSliced(float p0, float p1, float b0, float b1, float t0, float tb0, float tb1, float t1,
                          float repeatLength) {
    const float length = std::fabs(p1 - p0);
    const float borders = b0 + b1;
    if (borders > length && borders > 0.0f) {
        b0 *= length / borders;
        b1 *= length / borders;
    }
    const float direction = Mathf::Sign(p1 - p0);
    const float m0 = p0 + direction * b0;
    const float m1 = p1 - direction * b1;
    AddStretched(p0, m0, t0, tb0);
    if (repeatLength > 0.0f) {
        AddRepeating(m0, m1, 0.0f, std::fabs(m1 - m0) / repeatLength, tb0, tb1);
    } else {
        AddStretched(m0, m1, tb0, tb1);
    }
    AddStretched(m1, p1, tb1, t1);
}

}  // namespace engine
