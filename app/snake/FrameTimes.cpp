// A handler at the start of each frame closes the frame before (its present) and opens the next; the
// UI and Render stages' handlers, subscribed after the engine's own, mark where those stages' work ends.
#include "app/snake/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snake {
namespace {

constexpr double kLateSeconds = 1.5 / 60.0;

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

// The value at that fraction of the sorted values (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const std::size_t at = std::min(values.size() - 1, rank > 0 ? rank - 1 : 0);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

FrameTimes::FrameTimes(engine::FrameLoop& loop) : m_Loop(loop) {
    m_Tokens.emplace_back(engine::FrameStage::Begin, loop.Stage(engine::FrameStage::Begin).Subscribe([this] { OnBegin(); }));
    m_Tokens.emplace_back(engine::FrameStage::UI, loop.Stage(engine::FrameStage::UI).Subscribe([this] {
        m_Simulated = Clock::now();
    }));
    m_Tokens.emplace_back(engine::FrameStage::Render, loop.Stage(engine::FrameStage::Render).Subscribe([this] {
        m_Rendered = Clock::now();
    }));
}

FrameTimes::~FrameTimes() {
    for (const auto& [stage, token] : m_Tokens) m_Loop.Stage(stage).Unsubscribe(token);
}

void FrameTimes::OnBegin() {
    const Clock::time_point now = Clock::now();
    if (!m_Recording) return;
    // A frame whose stages did not all run (none begun yet, or its drawing skipped) is not counted.
    if (m_Begun != Clock::time_point{} && m_Simulated > m_Begun && m_Rendered > m_Simulated)
        m_Frames.push_back({Seconds(m_Simulated - m_Begun), Seconds(m_Rendered - m_Simulated), Seconds(now - m_Rendered)});
    m_Begun = now;
}

FrameTimesSummary FrameTimes::Summarise() const {
    FrameTimesSummary summary;
    summary.frames = static_cast<int>(m_Frames.size());
    std::vector<double> whole, simulate, render, present;
    for (const Frame& frame : m_Frames) {
        const double seconds = frame.simulate + frame.render + frame.present;
        whole.push_back(seconds);
        simulate.push_back(frame.simulate);
        render.push_back(frame.render);
        present.push_back(frame.present);
        summary.seconds += seconds;
        if (seconds > kLateSeconds) ++summary.late;
    }
    summary.medianMs = Percentile(whole, 0.5) * 1000.0;
    summary.p99Ms = Percentile(whole, 0.99) * 1000.0;
    summary.simulateMs = Percentile(simulate, 0.5) * 1000.0;
    summary.renderMs = Percentile(render, 0.5) * 1000.0;
    summary.presentMs = Percentile(present, 0.5) * 1000.0;
    return summary;
}

std::string FormatFrameTimes(const FrameTimesSummary& summary) {
    if (summary.frames == 0) return "frame times: none recorded";
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame times: frames=%d seconds=%.2f fps=%.1f median_ms=%.2f p99_ms=%.2f late=%d simulate_ms=%.2f "
                  "render_ms=%.2f present_ms=%.2f",
                  summary.frames, summary.seconds, summary.seconds > 0.0 ? summary.frames / summary.seconds : 0.0,
                  summary.medianMs, summary.p99Ms, summary.late, summary.simulateMs, summary.renderMs, summary.presentMs);
    return line;
}

}  // namespace snake
