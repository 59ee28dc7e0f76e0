// The game's random numbers: RandomStream, a small deterministic generator (xorshift128), and
// Random, the static facade over the one stream every game draw goes through (seeded runs replay).
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"

namespace engine {

class RandomStream {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        constexpr bool operator==(const State&) const = default;
    };

    explicit RandomStream(std::uint32_t seed = 0) { InitState(seed); }

    // Restarts the sequence; equal seeds give equal sequences on every platform.
    void InitState(std::uint32_t seed);
    State GetState() const { return m_state; }
    void SetState(const State& state);

    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max], both ends included; the order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform over the disc of radius 1 (by area).
    Vector2 InsideUnitCircle();
    // Uniform over the circle of radius 1.
    Vector2 OnUnitCircle();

    // The raw 32-bit output; the other draws are built on it.
    std::uint32_t NextUInt();

private:
    State m_state{};
};

// Main thread only. Before the first InitState the stream runs from seed 0.
class Random {
public:
    static void InitState(std::uint32_t seed) { Stream().InitState(seed); }
    static RandomStream::State GetState() { return Stream().GetState(); }
    static void SetState(const RandomStream::State& state) { Stream().SetState(state); }

    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Vector2 OnUnitCircle() { return Stream().OnUnitCircle(); }

private:
    static RandomStream& Stream();
};

}  // namespace engine
