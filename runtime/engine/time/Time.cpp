// Advancing the game's clocks once per frame, with the delta clamp and the fixed-step mode.
#include "runtime/engine/time/Time.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The start point is taken on the first call and returned by reference, so that Reset can move it.
Clock::time_point& StartupTime() {
    static Clock::time_point start = Clock::now();
    return start;
}

}  // namespace

float Time::RealtimeSinceStartup() {
    if (s_State.fixedStep > 0.0f) return UnscaledTime();
    return std::chrono::duration<float>(Clock::now() - StartupTime()).count();
}

// NaN fails the comparison and becomes 0, like a negative scale.
void Time::SetTimeScale(float scale) { s_State.timeScale = scale > 0.0f ? scale : 0.0f; }

void Time::SetTargetFrameRate(int framesPerSecond) {
    s_State.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

void Time::SetFixedStep(float seconds) { s_State.fixedStep = seconds > 0.0f ? seconds : 0.0f; }

void Time::BeginFrame(float realDeltaSeconds) {
    detail::TimeState& s = s_State;
    float real = s.fixedStep > 0.0f ? s.fixedStep : realDeltaSeconds;
    // Both clocks are running sums, so one NaN or infinite delta let through here would spoil
    // every later frame.
    if (!std::isfinite(real) || real < 0.0f) real = 0.0f;
    // The clamp comes before the time scale and also limits a fixed step: 2 seconds at scale 2
    // advance game time by 0.5.
    const float clamped = real < kMaximumDeltaTime ? real : kMaximumDeltaTime;

    s.unscaledDeltaTime = real;
    s.unscaledTime += real;
    s.deltaTime = clamped * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::Reset() {
    s_State = detail::TimeState{};
    StartupTime() = Clock::now();
}

}  // namespace engine
