// One battle's identity and clock: a token taken when the battle becomes playable, the monotonic time
// it started at, and the once-only booking of its rewards that the results screen asks for.
#pragma once

#include <cstdint>
#include <optional>

namespace qk::main {

// Main thread only; a plain value held by GameService. Times are seconds of a monotonic clock that the
// caller reads (the engine's unscaled time), so that a change of the device clock never moves a battle's
// length and a fixed-step run measures it the same way every time.
class BattleSession {
public:
    // A new battle: a new token (never 0) and its start mark.
    void Begin(double now);
    // 0 before the first battle of the run.
    std::uint64_t Token() const { return m_Token; }
    // Whole seconds from the start mark to now, to the nearest (halves to even); 0 without a start mark
    // and for a now before it.
    int DurationSeconds(double now) const;
    // True the first time it is asked for the current battle, false after that and before any battle:
    // the rewards of a battle are booked once, whoever opens its results.
    bool TryBook();

private:
    std::uint64_t m_Token = 0;
    std::uint64_t m_BookedToken = 0;
    std::optional<double> m_StartedAt;
};

}  // namespace qk::main
