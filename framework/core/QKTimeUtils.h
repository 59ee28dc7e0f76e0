// The game's one clock: milliseconds since 1970 UTC from the device time taken at start, or from the
// network time once fetched, advanced by a monotonic clock; calendar times and "today" in UTC+8.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qk {

// Main thread only. The base (device or network wall-clock reading) is taken once; the time since it
// is measured on a monotonic clock in nanoseconds, so changing the device clock while the game runs,
// the game's time scale and long runs change nothing. Day boundaries fall at 00:00 UTC+8 whatever
// the device's zone.
class QKTimeUtils {
public:
    // 100 ns, the unit of the clock's base.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // A date and time without zone that reads as wall-clock time in UTC+8.
    using DateTime = std::chrono::local_time<Ticks>;

    // Where the clock reads the device's wall clock (since 1970-01-01 00:00 UTC) and its monotonic
    // time. An empty member stands for the system's own clock (system_clock, steady_clock).
    struct ClockSource {
        std::function<Ticks()> DeviceUtcNow;
        std::function<std::chrono::nanoseconds()> MonotonicNow;
    };

    // 1970-01-01 08:00: the epoch of every calendar conversion.
    static DateTime BeiJingTime();

    // Replaces the clock source (tests inject one), then CheckNowTime.
    static void SetClockSource(ClockSource source);

    // Back to device time with a fresh reading.
    static void CheckNowTime();
    // seconds: whole seconds since 1970-01-01 00:00 UTC. From now on the clock runs on it.
    static void SetNetTime(std::int64_t seconds);
    static bool IsNetTime();

    // The stamp of "now": milliseconds since 1970-01-01 00:00 UTC (the elapsed part truncated to whole ms).
    static std::int64_t CurrentTimeMillis();
    // Now as a UTC+8 calendar time.
    static DateTime CurrentNetTime();

    static DateTime GetDateTime(std::int64_t seconds);
    // A stored stamp as its UTC+8 calendar time.
    static DateTime GetDateTimeM(std::int64_t millis);
    // The inverse of GetDateTimeM (truncated to whole milliseconds).
    static std::int64_t DateTimeToMillis(DateTime dateTime);
    static std::int64_t DateTime2SJC(DateTime dateTime) { return DateTimeToMillis(dateTime); }

    // "yyyy-MM-dd HH:mm:ss", whole seconds, for log lines.
    static std::string FormatDateTime(DateTime dateTime);

    // Same year, month and day; the time of day is ignored.
    static bool IsSameDay(DateTime time1, DateTime time2);
    static bool IsToday(DateTime time) { return IsSameDay(time, CurrentNetTime()); }
    // Milliseconds from the stamp value until now.
    static double GetTimeSpan(std::int64_t value) { return static_cast<double>(CurrentTimeMillis() - value); }
};

}  // namespace qk
