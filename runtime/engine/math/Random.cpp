// Xorshift128 with a multiplicative seed expansion, and the conversions of its 32-bit output to
// floats, integer ranges and points on the unit circle.
#include "runtime/engine/math/Random.h"

#include <cassert>
#include <cmath>

namespace engine {

void RandomStream::InitState(std::uint32_t seed) {
    // Each word is derived from the one before (Knuth's multiplier), so that nearby seeds give
    // unrelated states and the state is never all zero.
    m_state.s0 = seed;
    m_state.s1 = m_state.s0 * 1812433253u + 1u;
    m_state.s2 = m_state.s1 * 1812433253u + 1u;
    m_state.s3 = m_state.s2 * 1812433253u + 1u;
}

void RandomStream::SetState(const State& state) {
    assert((state.s0 | state.s1 | state.s2 | state.s3) != 0 && "xorshift cannot leave the all-zero state");
    m_state = state;
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t t = m_state.s0 ^ (m_state.s0 << 11);
    m_state.s0 = m_state.s1;
    m_state.s1 = m_state.s2;
    m_state.s2 = m_state.s3;
    m_state.s3 = m_state.s3 ^ (m_state.s3 >> 19) ^ t ^ (t >> 8);
    return m_state.s3;
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa exactly: multiples of 2^-24 below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float RandomStream::Range(float min, float max) {
    // 23 bits over (2^23 - 1) reach both 0 and 1 exactly; the lerp form returns min at 0 and max at 1.
    const float t = static_cast<float>(NextUInt() >> 9) * (1.0f / 8388607.0f);
    const float value = min * (1.0f - t) + max * t;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias toward low values.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector2 RandomStream::InsideUnitCircle() {
    // The square root of the radius spreads points evenly by area.
    const float angle = Value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector2 RandomStream::OnUnitCircle() {
    const float angle = Value() * 2.0f * Mathf::PI;
    return {std::cos(angle), std::sin(angle)};
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

}  // namespace engine
