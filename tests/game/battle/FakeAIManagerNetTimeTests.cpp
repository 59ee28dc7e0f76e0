// The network time: the Date header's forms (and the ones refused) under two time zones, and the fetch
// against a loopback page (a good header sets the clock and the flag; a failed reply, a missing, bad or
// implausible header leave both; one request at a time, a back-off after failures, https only).
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/web/WebService.h"
#include "tests/game/battle/LoopbackTimePage.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace qk::main {
namespace {

using testing::kPageDate;
using testing::kPageDateText;

// Tests the network clock from the text of a Date header to the finished fetch. FormattingGMT is
// fed texts directly; the fetch tests point the static NetTimeUrl and TimeWebService at a loopback
// page and a local web service, wake a manager and pump the main thread queue until no request is
// left. The outcome is read from QKTimeUtils, whose net time flag outlives a manager, so
// CheckNowTime resets it before and after each fetch test. The address and service must be in
// place before a manager wakes, because waking starts a fetch.
constexpr std::int64_t kRfcExample = 784111777;  // "Sun, 06 Nov 1994 08:49:37 GMT"

using support::kTimeZones;
using support::TimeZoneGuard;

TEST(FormattingGMTTest, ReadsTheDateHeaderFormsAsUtcInEveryZone) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // An offset is taken off the written time: 16:49:37 +08:00 is 08:49:37 UTC, and 03:49:37 -0500
    // is 03:49:37 + 5 h, the same second. A text without a zone counts as UTC. Rows with nullopt
    // must be refused.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", kRfcExample},
        {"sun, 06 nov 1994 08:49:37 gmt", kRfcExample},
        {"Sun, 06 Nov 1994 16:49:37 +08:00", kRfcExample},
        {"Sun, 06 Nov 1994 16:49:37 GMT+0800", kRfcExample},
        {"Sun, 06 Nov 1994 03:49:37 -0500", kRfcExample},
        {"Sun, 06 Nov 1994 08:49:37", kRfcExample},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"", std::nullopt},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},  // the day name does not match
        {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT tomorrow", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 +0x:00", std::nullopt},
    };
    test::LogRecorder log;
    // A conversion through local time would give different seconds from one zone to the next, so
    // the whole table runs again in each.
    for (const char* zone : kTimeZones) {
        const TimeZoneGuard inZone(zone);
        for (const Case& c : cases) {
            EXPECT_EQ(FakeAIManager::FormattingGMT(c.text), c.seconds) << c.text << " in " << zone;
            // The error must appear exactly when the text is refused; the log is cleared after
            // each row so that one row's error can't count for the next.
            EXPECT_EQ(log.Has(engine::LogType::Error, "时间转换错误..."), !c.seconds) << c.text;
            log.Clear();
        }
    }
}

class NetTimeFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        QKTimeUtils::CheckNowTime();
        FakeAIManager::NetTimeUrl = m_Page.Url();
        FakeAIManager::TimeWebService = &m_Web;
    }
    // The static pointer must be cleared here, while m_Web still exists: the fixture's members are
    // destroyed after TearDown, and the pointer would then dangle.
    void TearDown() override {
        FakeAIManager::TimeWebService = nullptr;
        FakeAIManager::NetTimeUrl = m_OriginalUrl;
        QKTimeUtils::CheckNowTime();
    }
    // A new manager (its wake-up starts a fetch), then frames until every request has ended.
    FakeAIManager& Wake() { return m_Scene.CreateGameObject("FakeAIManager").AddComponent<FakeAIManager>(); }
    // This also holds when nothing was ever sent, so it proves no request by itself; tests that
    // need that proof look at the page's hits.
    void FinishRequests() {
        ASSERT_TRUE(engine::test::PumpUntil(m_Queue, [this] { return m_Web.Count() == 0; }));
    }

    // Frames until the page has answered `hits` requests in all and every request has ended.
    void FinishRequests(int hits) {
        // Hits is a running total for the page, so callers add up: 1 for the wake-up, 2 to 4 for
        // the retries, 5 for the changed address.
        ASSERT_TRUE(engine::test::PumpUntil(m_Queue, [&] { return m_Page.Hits() == hits && m_Web.Count() == 0; }));
    }

    support::FakeClock m_Clock;  // the back-off waits on it
    test::LogRecorder m_Log;
    // Initialised when the fixture is constructed, before SetUp replaces the address, so TearDown
    // can put the old one back.
    const std::string m_OriginalUrl = FakeAIManager::NetTimeUrl;
    testing::LoopbackTimePage m_Page;
    engine::MainThreadQueue m_Queue;
    // Built on m_Queue, which is declared before it and is therefore destroyed after it.
    engine::WebService m_Web{m_Queue};
    engine::Scene m_Scene;
};

TEST_F(NetTimeFetchTest, OnlyAGoodDateHeaderSetsTheClock) {
    struct Case {
        const char* name;
        int status;
        const char* date;
        bool known;
    };
    // The two rows around the start of 2025 pin the earliest accepted second: 00:00:00 passes, one
    // second before it does not. The 1994 text is well formed, so it is refused for its value and
    // not its form.
    const Case cases[] = {
        {"good header", 200, kPageDateText, true},
        {"first plausible second", 200, "Wed, 01 Jan 2025 00:00:00 GMT", true},
        {"no header", 200, "", false},
        {"bad header", 200, "yesterday", false},
        {"server error", 500, kPageDateText, false},
        {"long ago", 200, "Sun, 06 Nov 1994 08:49:37 GMT", false},
        {"just before the earliest", 200, "Tue, 31 Dec 2024 23:59:59 GMT", false},
        {"far future", 200, "Fri, 01 Jan 2100 00:00:00 GMT", false},
    };
    for (const Case& c : cases) {
        // A good row leaves the flag set, which would make a failing row after it look known.
        QKTimeUtils::CheckNowTime();
        m_Page.Answer(c.status, c.date);
        FakeAIManager& manager = Wake();
        FinishRequests();
        EXPECT_EQ(QKTimeUtils::IsNetTime(), c.known) << c.name;
        EXPECT_EQ(manager.GetNetTime(), c.known) << c.name;
        // The other accepted row carries a different date, so only the page's own date is
        // compared, in milliseconds.
        if (c.known && std::string(c.date) == kPageDateText) {
            EXPECT_EQ(QKTimeUtils::CurrentTimeMillis(), kPageDate * 1000) << c.name;
        }
        // GetNetTime can start a fetch itself; whatever it sent ends before the manager goes.
        FinishRequests();
        engine::Destroy(&manager.gameObject());
        m_Scene.RunEndOfFrame();
    }
    // The log is not cleared between rows, so both messages can be looked up at the end: one from
    // the row without a header, one from the 1994 row.
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "没有获取到key为DATE对应的Value值..."));
    EXPECT_TRUE(m_Log.HasError({"Sun, 06 Nov 1994 08:49:37 GMT", "not plausible"}));
}

TEST_F(NetTimeFetchTest, TheClockFollowsThePageWhateverTheDeviceZone) {
    for (const char* zone : kTimeZones) {
        const TimeZoneGuard inZone(zone);
        QKTimeUtils::CheckNowTime();
        FakeAIManager& manager = Wake();
        FinishRequests();
        ASSERT_TRUE(manager.GetNetTime()) << zone;
        EXPECT_EQ(QKTimeUtils::CurrentTimeMillis(), kPageDate * 1000) << zone;
        // The same text is expected in each zone, so the formatting can't follow the device's zone
        // either.
        EXPECT_EQ(QKTimeUtils::FormatDateTime(QKTimeUtils::CurrentNetTime()), "2026-07-01 16:49:37") << zone;
        engine::Destroy(&manager.gameObject());
        m_Scene.RunEndOfFrame();
    }
}

TEST_F(NetTimeFetchTest, OneRequestAtATimeAndABackOffAfterFailures) {
    using std::chrono::milliseconds;
    m_Page.Answer(503, "");
    FakeAIManager& manager = Wake();
    EXPECT_FALSE(manager.GetNetTime());
    EXPECT_FALSE(manager.GetNetTime());
    EXPECT_EQ(m_Web.Count(), 1) << "asks while the wake-up's request is in flight send nothing";
    FinishRequests(1);

    // The waits after each failure in a row: 5 s, 10 s, 20 s.
    for (int failures = 1; failures <= 3; ++failures) {
        const milliseconds wait(FakeAIManager::NetTimeBackOffMillis << (failures - 1));
        // One millisecond short of the wait nothing may be sent: for the first failure 4999 ms,
        // then 1 ms more opens the next try.
        m_Clock.Advance(wait - milliseconds(1));
        EXPECT_FALSE(manager.GetNetTime());
        EXPECT_EQ(m_Web.Count(), 0) << "still backing off after " << failures << " failures";
        m_Clock.Advance(milliseconds(1));
        // This ask sends the retry yet still answers false, since the reply comes only when the
        // queue is pumped. The page fails again, which lengthens the next wait.
        EXPECT_FALSE(manager.GetNetTime());
        FinishRequests(failures + 1);
    }
    EXPECT_FALSE(QKTimeUtils::IsNetTime());

    // Another address is asked at once; its good reply ends the fetching.
    m_Page.Answer(200, kPageDateText);
    // The clock is not advanced after the fourth failure, so only the change of address lets the
    // next ask through.
    FakeAIManager::NetTimeUrl = m_Page.Url() + "time";
    manager.Clear();  // the roster's clean-up does not stop the time fetch
    EXPECT_FALSE(manager.GetNetTime());
    FinishRequests(5);
    EXPECT_TRUE(manager.GetNetTime());
    EXPECT_EQ(m_Web.Count(), 0) << "known: asking starts nothing";
}

TEST_F(NetTimeFetchTest, OnlyHttpsOrTheLoopbackIsAsked) {
    // Leaves the port and the closing slash, to be put behind other host names.
    const std::string port = m_Page.Url().substr(std::string("http://127.0.0.1").size());
    struct Case {
        std::string address;
        bool sent;
    };
    const Case cases[] = {
        {"https://127.0.0.1:1/", true},  // nothing listens there: it fails at once, offline
        {"HTTPS://127.0.0.1:1/", true},
        {"http://localhost" + port, true},
        {"http://[::1]:1/", true},
        {"http://example.com/", false},
        {"http://example.com" + port, false},
        {"http://127.0.0.1@example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
    };
    m_Page.Answer(503, "");  // no fetch succeeds: every address is tried
    // A request sent by the wake-up would still be in flight at the first row, and the rule of one
    // request at a time would hold that row back.
    FakeAIManager::NetTimeUrl.clear();
    FakeAIManager& manager = Wake();
    for (const Case& c : cases) {
        m_Log.Clear();
        FakeAIManager::NetTimeUrl = c.address;
        // Each row has its own address, so the back-off from the row before doesn't delay it. The
        // count is read before pumping, while a sent request is still open.
        manager.GetWebTime();
        EXPECT_EQ(m_Web.Count(), c.sent ? 1 : 0) << c.address;
        EXPECT_EQ(m_Log.HasError({"https", c.address}), !c.sent) << c.address;
        FinishRequests();
    }
}

TEST_F(NetTimeFetchTest, SwitchedOffItAsksNothingAndKeepsTheDeviceClock) {
    FakeAIManager::NetTimeUrl = std::string(FakeAIManager::NetTimeOff);
    FakeAIManager& manager = Wake();
    EXPECT_FALSE(manager.GetNetTime());
    FinishRequests();
    // Zero hits shows that nothing reached the page; an ended request would also leave the web
    // service's count at 0.
    EXPECT_EQ(m_Page.Hits(), 0);
    EXPECT_FALSE(QKTimeUtils::IsNetTime());
}

TEST_F(NetTimeFetchTest, ReplyAfterTheManagerIsGoneIsDropped) {
    FakeAIManager& manager = Wake();
    engine::Destroy(&manager.gameObject());
    m_Scene.RunEndOfFrame();
    // The page's default reply is a good one, as the zone test relies on, so the flag would be set
    // here if the reply were still used.
    FinishRequests();
    EXPECT_FALSE(QKTimeUtils::IsNetTime());
}

}  // namespace
}  // namespace qk::main
