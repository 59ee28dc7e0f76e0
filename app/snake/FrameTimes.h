// Real-clock frame times of a run in a window, split at the frame loop's stages: simulate (the frame's
// start to the end of its UI stage: input, updates, the trigger pass, tweens, layout), render (the Render
// stage: draw lists queued and handed to the renderer) and present (from there to the next frame's start:
// the renderer's present, where SDL runs the draws it queued, the frame-rate cap's wait and the window's
// events). Recording starts when asked (the frames before are start-up, loading and growth).
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"

namespace snake {

struct FrameTimesSummary {
    int frames = 0;          // whole frames recorded
    double seconds = 0.0;    // their real time
    double medianMs = 0.0;   // frame to frame
    double p99Ms = 0.0;
    int late = 0;            // frames longer than one and a half 60 Hz periods: a display shows one again
    double simulateMs = 0.0;  // medians of the parts
    double renderMs = 0.0;
    double presentMs = 0.0;
};

// Main thread only; the loop must outlive it.
class FrameTimes {
public:
    explicit FrameTimes(engine::FrameLoop& loop);
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // Frames from the next one on are recorded.
    void StartRecording() { m_Recording = true; }
    bool IsRecording() const { return m_Recording; }
    FrameTimesSummary Summarise() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Frame {
        double simulate;
        double render;
        double present;
    };

    void OnBegin();

    engine::FrameLoop& m_Loop;
    std::vector<std::pair<engine::FrameStage, engine::SubscriptionToken>> m_Tokens;
    bool m_Recording = false;
    Clock::time_point m_Begun;     // of the frame being run, once recording
    Clock::time_point m_Simulated;
    Clock::time_point m_Rendered;
    std::vector<Frame> m_Frames;
};

// "frame times: frames=N seconds=T fps=F median_ms=... p99_ms=... late=N simulate_ms=... render_ms=...
// present_ms=..." (the parts are medians), or a line saying that none were recorded.
std::string FormatFrameTimes(const FrameTimesSummary& summary);

}  // namespace snake
