// The game's clocks: scaled game time (time scale 0 pauses it), unscaled frame time and real time,
// advanced once per frame by the frame loop. Main thread only; all values in seconds.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedStep = 0.0f;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
};
}  // namespace detail

class Time {
public:
    // A real frame delta above this (a debugger pause, a long load) advances game time by this much
    // only, so that game time never jumps. Unscaled time still follows the real delta.
    static constexpr float kMaximumDeltaTime = 0.25f;

    // Scaled game time at the start of this frame; stops while the time scale is 0.
    static float GetTime() { return static_cast<float>(s_State.time); }
    static double TimeAsDouble() { return s_State.time; }
    // Scaled, clamped duration of this frame; 0 while the time scale is 0.
    static float DeltaTime() { return s_State.deltaTime; }
    // Time at the start of this frame, ignoring the time scale.
    static float UnscaledTime() { return static_cast<float>(s_State.unscaledTime); }
    static double UnscaledTimeAsDouble() { return s_State.unscaledTime; }
    static float UnscaledDeltaTime() { return s_State.unscaledDeltaTime; }
    // Wall-clock seconds since start-up (or the last Reset), read now rather than at frame start.
    // In fixed-step mode it equals UnscaledTime(), so that fixed-step runs are reproducible.
    static float RealtimeSinceStartup();

    static float TimeScale() { return s_State.timeScale; }
    // Factor on game time: 1 normal, 0 frozen; negative values are taken as 0. Applies from the next frame.
    static void SetTimeScale(float scale);

    // Frames begun since start-up: 0 before the first frame, 1 during it.
    static std::int64_t FrameCount() { return s_State.frameCount; }

    // Frame rate the application paces itself to; -1 (default) means as fast as the platform allows.
    static int TargetFrameRate() { return s_State.targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond);

    // Fixed-step mode for tests, benchmarks and reproducible headless runs: every frame advances exactly
    // `seconds` of unscaled time, whatever the real delta was. 0 (default) turns it off.
    static void SetFixedStep(float seconds);
    static float FixedStep() { return s_State.fixedStep; }

    // Called by the frame loop once at the start of each frame with the measured real time since the
    // previous frame.
    static void BeginFrame(float realDeltaSeconds);

    // Back to start-up state (time 0, scale 1, no fixed step, frame 0); for tests.
    static void Reset();

private:
    static inline detail::TimeState s_State;
};

}  // namespace engine
