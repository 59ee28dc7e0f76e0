// One handler per stage involved: it closes the spans that end there and opens those that start there.
#include "bench/game/battle/StageClock.h"

namespace bench {

StageClock::StageClock(engine::FrameLoop& loop)
    : m_Loop(loop),
      m_Spans{{{engine::FrameStage::Begin, engine::FrameStage::EndOfFrame, "frame_ms", {}},
               {engine::FrameStage::Timers, engine::FrameStage::FrameworkUpdate, "snakes_ms", {}},
               {engine::FrameStage::Sequences, engine::FrameStage::Physics, "triggers_ms", {}},
               {engine::FrameStage::Physics, engine::FrameStage::LateUpdate, "late_update_ms", {}},
               {engine::FrameStage::UI, engine::FrameStage::Render, "render_ms", {}}}} {
    // Physics both ends triggers_ms and starts late_update_ms, so the ten span ends give nine
    // distinct stages and nine subscriptions.
    std::vector<engine::FrameStage> stages;
    for (const Span& span : m_Spans)
        for (const engine::FrameStage stage : {span.before, span.end})
            if (std::find(stages.begin(), stages.end(), stage) == stages.end()) stages.push_back(stage);
    for (const engine::FrameStage stage : stages) {
        // The token is kept with its stage because unsubscribing goes through that same stage.
        m_Tokens.emplace_back(stage, loop.Stage(stage).Subscribe([this, stage] {
            const Clock::time_point now = Clock::now();
            for (Span& span : m_Spans) {
                // A default time point means the span has not started yet, so an end reached
                // before its first start adds nothing.
                if (span.end == stage && span.started != Clock::time_point{})
                    span.seconds += std::chrono::duration<double>(now - span.started).count();
                if (span.before == stage) span.started = now;
            }
        }));
    }
}

StageClock::~StageClock() {
    // The handlers capture this, so they must go before the clock does, and the loop must outlive
    // it.
    for (const auto& [stage, token] : m_Tokens) m_Loop.Stage(stage).Unsubscribe(token);
}

void StageClock::Report(benchmark::State& state) const {
    // Seconds add up from construction with no reset, and kAvgIterations divides by the
    // iterations: 2.4 s over 1200 frames reports 2 ms.
    for (const Span& span : m_Spans)
        state.counters[span.counter] = benchmark::Counter(span.seconds * 1000.0, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
