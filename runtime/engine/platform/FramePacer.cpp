// Frame deadlines and deltas of the window's loop.
#include "runtime/engine/platform/FramePacer.h"

namespace engine {

// Turns clock readings into a frame's delta and the next frame's start. BeginFrame measures from
// the previous begin, NextFrameAt moves the deadline on, and Resume resets both, so a pause counts
// in neither.
FramePacer::FramePacer(int framesPerSecond, Clock::time_point start)
    : m_Period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60)))),
      m_PreviousFrame(start),
      m_NextDeadline(start + m_Period) {}

double FramePacer::BeginFrame(Clock::time_point now) {
    const double delta = m_FreshStart ? PeriodSeconds() : std::chrono::duration<double>(now - m_PreviousFrame).count();
    m_FreshStart = false;
    m_PreviousFrame = now;
    return delta;
}

FramePacer::Clock::time_point FramePacer::NextFrameAt(Clock::time_point finished) {
    // With a 10 ms period from 0, finishing at 4 answers 10 and moves the deadline to 20;
    // finishing at 27 then answers 27 and sets 37, with no burst to catch up.
    if (finished < m_NextDeadline) {
        const Clock::time_point next = m_NextDeadline;
        m_NextDeadline += m_Period;
        return next;
    }
    m_NextDeadline = finished + m_Period;
    return finished;
}

void FramePacer::Resume(Clock::time_point now) {
    m_FreshStart = true;
    m_PreviousFrame = now;
    m_NextDeadline = now + m_Period;
}

}  // namespace engine
