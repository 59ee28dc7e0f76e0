// Clock state (base, mark, source) made on first use, and the conversions between stamps and UTC+8
// calendar times.
#include "framework/core/QKTimeUtils.h"

#include "framework/core/ProcessStateResets.h"

#include <cstdio>

namespace qk {
namespace {

using Ticks = QKTimeUtils::Ticks;
using std::chrono::nanoseconds;

// The present time is Base() plus Elapsed(). A new base therefore needs a new Mark with it: with
// the old Mark, the time that had passed under the former base would be added to the new one as
// well.
struct ClockState {
    QKTimeUtils::ClockSource Source;
    Ticks StartTime{0};   // device UTC at the last CheckNowTime, since 1970
    Ticks NetTime{0};     // network time given to SetNetTime, since 1970; 0 until then
    nanoseconds Mark{0};  // monotonic time when the current base was set
    // Decides which base counts. NetTime keeps its last value after CheckNowTime, so a non-zero
    // NetTime alone does not mean that the clock runs on it.
    bool IsNetTime = false;

    Ticks DeviceUtcNow() const {
        // Calling an empty std::function throws, so the member is tested before use.
        if (Source.DeviceUtcNow) return Source.DeviceUtcNow();
        return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    }
    nanoseconds MonotonicNow() const {
        if (Source.MonotonicNow) return Source.MonotonicNow();
        return std::chrono::duration_cast<nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
    Ticks Base() const { return IsNetTime ? NetTime : StartTime; }
    nanoseconds Elapsed() const { return MonotonicNow() - Mark; }
};

// Built on the first call, whichever method makes it. Source is still empty then, so the first
// base and mark come from the system's own clocks.
ClockState& State() {
    static ClockState state = [] {
        ClockState first;
        first.StartTime = first.DeviceUtcNow();
        first.Mark = first.MonotonicNow();
        return first;
    }();
    return state;
}

}  // namespace

QKTimeUtils::DateTime QKTimeUtils::BeiJingTime() {
    using namespace std::chrono;
    return DateTime(local_days{year{1970} / January / 1}) + hours{8};
}

void QKTimeUtils::SetClockSource(ClockSource source) {
    // The source goes in before the fresh reading: a Mark from one monotonic clock subtracted from
    // the time of another would give a meaningless elapsed time.
    State().Source = std::move(source);
    CheckNowTime();
}

void QKTimeUtils::CheckNowTime() {
    ClockState& state = State();
    state.IsNetTime = false;
    state.StartTime = state.DeviceUtcNow();
    state.Mark = state.MonotonicNow();
}

void QKTimeUtils::SetNetTime(std::int64_t seconds) {
    ClockState& state = State();
    state.NetTime = std::chrono::seconds{seconds};
    state.IsNetTime = true;
    state.Mark = state.MonotonicNow();
}

bool QKTimeUtils::IsNetTime() { return State().IsNetTime; }

std::int64_t QKTimeUtils::CurrentTimeMillis() {
    using std::chrono::milliseconds;
    const ClockState& state = State();
    // Base and elapsed part are cut to whole milliseconds separately: 10.9 ms and 5.9 ms give 15,
    // while CurrentNetTime keeps 16.8 ms. A stamp made from CurrentNetTime can thus be one higher.
    return std::chrono::duration_cast<milliseconds>(state.Base()).count() +
           std::chrono::duration_cast<milliseconds>(state.Elapsed()).count();
}

QKTimeUtils::DateTime QKTimeUtils::CurrentNetTime() {
    const ClockState& state = State();
    return BeiJingTime() + state.Base() + std::chrono::duration_cast<Ticks>(state.Elapsed());
}

QKTimeUtils::DateTime QKTimeUtils::GetDateTime(std::int64_t seconds) {
    return BeiJingTime() + std::chrono::seconds{seconds};
}

QKTimeUtils::DateTime QKTimeUtils::GetDateTimeM(std::int64_t millis) {
    return BeiJingTime() + std::chrono::milliseconds{millis};
}

std::string QKTimeUtils::FormatDateTime(DateTime dateTime) {
    using namespace std::chrono;
    // floor rounds down for times before 1970 too: 1969-12-31 23:00 gives that day and 23:00,
    // where a cast towards zero would give 1970-01-01 and minus one hour.
    const local_days day = floor<days>(dateTime);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(dateTime - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::int64_t QKTimeUtils::DateTimeToMillis(DateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime - BeiJingTime()).count();
}

bool QKTimeUtils::IsSameDay(DateTime time1, DateTime time2) {
    // Both times are already in UTC+8, so 15:59:59 and 16:00:00 UTC fall on different days
    // (23:59:59 and 00:00:00).
    return std::chrono::floor<std::chrono::days>(time1) == std::chrono::floor<std::chrono::days>(time2);
}

namespace {
// Back to the device clock from now, as at the first use in a fresh process (the clock source is the
// installer's, who takes it back).
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Framework, "QKTimeUtils", &QKTimeUtils::CheckNowTime);
}  // namespace

}  // namespace qk
