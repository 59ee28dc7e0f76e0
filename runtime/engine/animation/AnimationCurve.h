// AnimationCurve: a float over time through keyframes with tangents (cubic Hermite between keys),
// used by animation clips and by components that shape values by distance or time (card views).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A tangent of +/- infinity on either side of a segment holds the earlier key's value until the next
// key (a step).
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;   // slope (value per second) arriving at the key
    float OutTangent = 0.0f;  // slope leaving it
};

// Outside the keys' time range: hold the end value, repeat, or go back and forth.
enum class CurveWrapMode : std::uint8_t { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys; the one value with one key.
    float Evaluate(float time) const;

    std::span<const Keyframe> Keys() const { return m_Keys; }
    int Length() const { return static_cast<int>(m_Keys.size()); }
    // Inserts in time order; refused (returns -1) when a key at that exact time exists. Returns the index.
    int AddKey(Keyframe key);

    // Tangents from the keys' values: straight segments (each tangent the slope of its segment), smooth
    // (each inner key's tangents the slope between its neighbours, the ends flat) or steps.
    void SetLinearTangents();
    void SetSmoothTangents();
    void SetConstantTangents();

    CurveWrapMode PreWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode PostWrapMode = CurveWrapMode::Clamp;

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> m_Keys;
};

}  // namespace engine
