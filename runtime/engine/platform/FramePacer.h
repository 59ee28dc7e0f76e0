// The pace of a window's frames: the deadline that holds the frame rate cap, and the delta each frame
// hands the game (clamped after a pause, so that time spent minimised never reaches the game at once).
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // framesPerSecond <= 0 means 60. `start`: when the first frame begins.
    FramePacer(int framesPerSecond, Clock::time_point start);

    // Seconds of the frame beginning at `now` since the one before; one frame period for the first
    // frame and the first after Resume.
    double BeginFrame(Clock::time_point now);
    // When the next frame may begin, given when this one finished. Deadlines advance by whole periods,
    // so the average rate holds; after a stall (a frame longer than a period) they restart from `finished`.
    Clock::time_point NextFrameAt(Clock::time_point finished);
    // The run comes back from a pause at `now`: the time away is not a frame's delta.
    void Resume(Clock::time_point now);

    Clock::duration Period() const { return m_Period; }
    double PeriodSeconds() const { return std::chrono::duration<double>(m_Period).count(); }

private:
    Clock::duration m_Period;
    Clock::time_point m_PreviousFrame;
    Clock::time_point m_NextDeadline;
    bool m_FreshStart = true;  // the next BeginFrame answers one period
};

}  // namespace engine
