// Evaluating curves (wrapping, finding the segment, Hermite interpolation) and deriving tangents.
#include "runtime/engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/math/Mathf.h"

namespace engine {
namespace {

// Builds key lists sorted by time, derives their tangents and evaluates the curve at a time.
// Evaluate first folds the time into the key range through WrapTime, then finds the two keys
// around it and blends them. Both the search and the segment arithmetic depend on the sort order
// that the constructor and AddKey keep.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.Time - a.Time;
    // Keys at the same time give a flat slope instead of a division by zero.
    return dt > 0.0f ? (b.Value - a.Value) / dt : 0.0f;
}

// Time within [start, start + length] for a wrap mode that repeats; `offset` is time - start.
float Repeat(float offset, float length, bool pingPong) {
    // floor rounds down for negative offsets too, so times before the first key wrap correctly:
    // offset -0.5 with length 2 gives 1.5.
    if (!pingPong) return offset - std::floor(offset / length) * length;
    // One there-and-back trip lasts twice the length. With length 2, offset 5 folds to 1 on the
    // way out, and offset 3 is on the way back and gives 4 - 3 = 1.
    const float doubled = offset - std::floor(offset / (2.0f * length)) * 2.0f * length;
    return doubled <= length ? doubled : 2.0f * length - doubled;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    AnimationCurve curve({{timeStart, valueStart}, {timeEnd, valueEnd}});
    curve.SetLinearTangents();
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

// The neighbours' tangents are not recomputed, so call one of the tangent setters again if they
// should follow the new key.
int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                                     [](const Keyframe& k, float t) { return k.Time < t; });
    if (at != m_Keys.end() && at->Time == key.Time) return -1;
    const auto inserted = m_Keys.insert(at, key);
    return static_cast<int>(inserted - m_Keys.begin());
}

void AnimationCurve::SetLinearTangents() {
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        m_Keys[i].InTangent = i > 0 ? Slope(m_Keys[i - 1], m_Keys[i]) : 0.0f;
        m_Keys[i].OutTangent = i + 1 < m_Keys.size() ? Slope(m_Keys[i], m_Keys[i + 1]) : 0.0f;
    }
}

void AnimationCurve::SetSmoothTangents() {
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        const bool inner = i > 0 && i + 1 < m_Keys.size();
        // The key's own value plays no part: for (0,0), (1,4), (3,6) the middle tangent is 6 / 3 =
        // 2.
        const float slope = inner ? Slope(m_Keys[i - 1], m_Keys[i + 1]) : 0.0f;
        m_Keys[i].InTangent = slope;
        m_Keys[i].OutTangent = slope;
    }
}

void AnimationCurve::SetConstantTangents() {
    for (Keyframe& key : m_Keys) {
        key.InTangent = Mathf::Infinity;
        key.OutTangent = Mathf::Infinity;
    }
}

// Needs at least one key; Evaluate returns early without any.
float AnimationCurve::WrapTime(float time) const {
    const float start = m_Keys.front().Time;
    const float end = m_Keys.back().Time;
    const float length = end - start;
    const CurveWrapMode mode = time < start ? PreWrapMode : time > end ? PostWrapMode : CurveWrapMode::Clamp;
    // A zero length must not reach Repeat, which divides by it.
    if (mode == CurveWrapMode::Clamp || length <= 0.0f) return std::clamp(time, start, end);
    return start + Repeat(time - start, length, mode == CurveWrapMode::PingPong);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (m_Keys.size() == 1) return m_Keys.front().Value;
    const float t = WrapTime(time);
    // Finds the first key strictly later than t, so the segment below always has dt > 0, even
    // among keys at equal times.
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float v, const Keyframe& k) { return v < k.Time; });
    if (next == m_Keys.end()) return m_Keys.back().Value;
    if (next == m_Keys.begin()) return m_Keys.front().Value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Must come before the blend: at s = 0 an infinite tangent would be multiplied by zero and
    // give NaN.
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return a.Value;
    const float dt = b.Time - a.Time;
    const float s = (t - a.Time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. Easing from 0 to 10
    // over 2 seconds, t = 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
