// Test clocks for the game's time utilities: while one lives, QKTimeUtils reads it instead of the
// device, so tests of time-outs, cooldowns and daily refreshes are exact and need no waiting.
#pragma once

#include <chrono>
#include <cstdint>

#include "framework/core/QKTimeUtils.h"

namespace support {

// The wall clock stands at one fixed date; only the elapsed (steady) time moves, by Advance.
class FakeClock {
public:
    FakeClock() {
        qk::QKTimeUtils::SetClockSource({[] { return qk::QKTimeUtils::Ticks(17'000'000'000'000'000); },
                                         [this] { return std::chrono::nanoseconds(m_Elapsed); }});
    }
    ~FakeClock() { qk::QKTimeUtils::SetClockSource({}); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Advance(std::chrono::milliseconds by) { m_Elapsed += by; }

private:
    std::chrono::nanoseconds m_Elapsed{0};
};

// The wall clock at a point the test moves, in milliseconds since 1970; elapsed time stands still.
class ManualClock {
public:
    explicit ManualClock(std::int64_t startMillis = 1'700'000'000'000) : m_Millis(startMillis) {
        qk::QKTimeUtils::SetClockSource({[this] { return qk::QKTimeUtils::Ticks(m_Millis * 10'000); },
                                         [] { return std::chrono::nanoseconds(0); }});
    }
    ~ManualClock() { qk::QKTimeUtils::SetClockSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves the clock on (the device clock is read again: the game clock follows it).
    void Advance(std::int64_t millis) {
        m_Millis += millis;
        qk::QKTimeUtils::CheckNowTime();
    }
    std::int64_t Now() const { return m_Millis; }

private:
    std::int64_t m_Millis;
};

}  // namespace support
