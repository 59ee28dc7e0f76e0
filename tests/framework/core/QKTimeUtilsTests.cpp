// The clock on an injected device clock and monotonic clock: stamps and their UTC+8 calendar times,
// "today" across the UTC+8 midnight, network time, device clock changes and long runs.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/core/QKTimeUtils.h"

namespace qk {
namespace {

using namespace std::chrono;
using Clock = QKTimeUtils;

class QKTimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Install(); }
    void TearDown() override { Clock::SetClockSource({}); }

    void Install() {
        Clock::SetClockSource({[this] { return m_DeviceUtc; }, [this] { return m_Monotonic; }});
    }
    // A device clock reading of that UTC date and time.
    static Clock::Ticks Utc(sys_days day, seconds timeOfDay) {
        return duration_cast<Clock::Ticks>((day + timeOfDay).time_since_epoch());
    }
    static Clock::DateTime Beijing(local_days day, seconds timeOfDay) { return Clock::DateTime(day) + timeOfDay; }

    Clock::Ticks m_DeviceUtc{0};
    nanoseconds m_Monotonic{0};
};

TEST_F(QKTimeUtilsTest, StampsAndCalendarTimesConvertBothWays) {
    EXPECT_EQ(Clock::GetDateTimeM(0), Beijing(local_days{1970y / 1 / 1}, 8h));
    EXPECT_EQ(Clock::GetDateTime(86400), Beijing(local_days{1970y / 1 / 2}, 8h));
    const std::int64_t stamps[] = {0, 1, -1, 1'700'000'000'123, 4'102'444'800'000, -86'400'001};
    for (std::int64_t stamp : stamps) {
        EXPECT_EQ(Clock::DateTimeToMillis(Clock::GetDateTimeM(stamp)), stamp);
        EXPECT_EQ(Clock::DateTime2SJC(Clock::GetDateTimeM(stamp)), stamp);
    }
}

TEST_F(QKTimeUtilsTest, TodayFollowsTheUtcPlusEightMidnight) {
    // 15:59 UTC is 23:59 in UTC+8, on a device whose own zone does not matter.
    m_DeviceUtc = Utc(sys_days{2024y / 3 / 1}, 15h + 59min);
    Install();
    const std::int64_t lateEvening = Clock::CurrentTimeMillis();
    EXPECT_EQ(Clock::GetDateTimeM(lateEvening), Beijing(local_days{2024y / 3 / 1}, 23h + 59min));
    EXPECT_TRUE(Clock::IsToday(Clock::GetDateTimeM(lateEvening)));

    m_Monotonic += 2min;  // 00:01 on 2 March in UTC+8, still 1 March in UTC
    const std::int64_t afterMidnight = Clock::CurrentTimeMillis();
    EXPECT_EQ(afterMidnight - lateEvening, 120'000);
    EXPECT_FALSE(Clock::IsToday(Clock::GetDateTimeM(lateEvening)));
    EXPECT_TRUE(Clock::IsToday(Clock::GetDateTimeM(afterMidnight)));
    EXPECT_FALSE(Clock::IsSameDay(Clock::GetDateTimeM(lateEvening), Clock::GetDateTimeM(afterMidnight)));
    EXPECT_TRUE(
        Clock::IsSameDay(Beijing(local_days{2024y / 3 / 2}, 0s), Beijing(local_days{2024y / 3 / 2}, 23h + 59min)));
    EXPECT_EQ(Clock::CurrentNetTime(), Beijing(local_days{2024y / 3 / 2}, 1min));
}

TEST_F(QKTimeUtilsTest, NetworkTimeReplacesTheDeviceBase) {
    m_DeviceUtc = Utc(sys_days{2020y / 1 / 1}, 0s);
    Install();
    m_Monotonic += 5h;  // the game ran a while before the fetch
    EXPECT_FALSE(Clock::IsNetTime());
    Clock::SetNetTime(1'700'000'000);
    EXPECT_TRUE(Clock::IsNetTime());
    m_Monotonic += 1500ms;
    EXPECT_EQ(Clock::CurrentTimeMillis(), 1'700'000'001'500);
    EXPECT_DOUBLE_EQ(Clock::GetTimeSpan(1'700'000'000'000), 1500.0);

    Clock::CheckNowTime();
    EXPECT_FALSE(Clock::IsNetTime());
    EXPECT_EQ(Clock::CurrentTimeMillis(), duration_cast<milliseconds>(m_DeviceUtc).count());
}

TEST_F(QKTimeUtilsTest, DeviceClockChangesAndLongRunsDoNotShiftTheClock) {
    m_DeviceUtc = Utc(sys_days{2024y / 6 / 1}, 12h);
    m_Monotonic = hours(24 * 40);  // the machine has been up for 40 days
    Install();
    const std::int64_t start = Clock::CurrentTimeMillis();
    m_DeviceUtc += hours(24 * 365);  // the player moves the device clock a year ahead
    m_Monotonic += 1ms;
    EXPECT_EQ(Clock::CurrentTimeMillis(), start + 1);
    m_Monotonic += hours(24 * 10) + 999us;  // ten more days; the part below a millisecond is dropped
    EXPECT_EQ(Clock::CurrentTimeMillis(), start + 1 + 864'000'000);
}

}  // namespace
}  // namespace qk
