// Wall time spent in the frame stages that carry a battle's systems, measured by handlers hooked after
// the stage before each one and at the end of each: the snakes' entity updates (framework update), the
// trigger pass (physics), the late updates and the render pass (draw lists, also headless), plus the
// whole frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"

namespace bench {

class StageClock {
public:
    explicit StageClock(engine::FrameLoop& loop);
    ~StageClock();
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;

    // ms per iteration: "frame_ms", "snakes_ms", "triggers_ms", "late_update_ms", "render_ms".
    void Report(benchmark::State& state) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Span {
        engine::FrameStage before;  // the span starts when this stage's handlers run
        engine::FrameStage end;     // and ends when this one's run
        const char* counter;
        Clock::time_point started;
        double seconds = 0.0;
    };

    engine::FrameLoop& m_Loop;
    std::array<Span, 5> m_Spans;
    std::vector<std::pair<engine::FrameStage, engine::SubscriptionToken>> m_Tokens;
};

}  // namespace bench
