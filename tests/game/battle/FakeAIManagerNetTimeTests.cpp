// The network time: the Date header's forms (and the ones refused), and the fetch against a loopback
// page (a good header sets the clock and the flag; a failed reply, a missing or bad header leave both).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/web/WebService.h"
#include "tests/game/battle/LoopbackTimePage.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace qk::main {
namespace {

using testing::kRfcExample;

TEST(FormattingGMTTest, ReadsTheDateHeaderForms) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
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
    for (const Case& c : cases) {
        EXPECT_EQ(FakeAIManager::FormattingGMT(c.text), c.seconds) << c.text;
        EXPECT_EQ(log.Has(engine::LogType::Error, "时间转换错误..."), !c.seconds) << c.text;
        log.Clear();
    }
}

class NetTimeFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        QKTimeUtils::CheckNowTime();
        FakeAIManager::NetTimeUrl = m_Page.Url();
        FakeAIManager::TimeWebService = &m_Web;
    }
    void TearDown() override {
        FakeAIManager::TimeWebService = nullptr;
        FakeAIManager::NetTimeUrl = m_OriginalUrl;
        QKTimeUtils::CheckNowTime();
    }
    // A new manager (its wake-up starts a fetch), then frames until every request has ended.
    FakeAIManager& Wake() { return m_Scene.CreateGameObject("FakeAIManager").AddComponent<FakeAIManager>(); }
    void FinishRequests() {
        ASSERT_TRUE(engine::test::PumpUntil(m_Queue, [this] { return m_Web.Count() == 0; }));
    }

    test::LogRecorder m_Log;
    const std::string m_OriginalUrl = FakeAIManager::NetTimeUrl;
    testing::LoopbackTimePage m_Page;
    engine::MainThreadQueue m_Queue;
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
    const Case cases[] = {
        {"good header", 200, testing::kRfcExampleText, true},
        {"no header", 200, "", false},
        {"bad header", 200, "yesterday", false},
        {"server error", 500, "Sun, 06 Nov 1994 08:49:37 GMT", false},
    };
    for (const Case& c : cases) {
        QKTimeUtils::CheckNowTime();
        m_Page.Answer(c.status, c.date);
        FakeAIManager& manager = Wake();
        FinishRequests();
        EXPECT_EQ(QKTimeUtils::IsNetTime(), c.known) << c.name;
        EXPECT_EQ(manager.GetNetTime(), c.known) << c.name;
        if (c.known) {
            EXPECT_NEAR(QKTimeUtils::CurrentTimeMillis(), kRfcExample * 1000, 5000) << c.name;
        }
        FinishRequests();
        engine::Destroy(&manager.gameObject());
        m_Scene.RunEndOfFrame();
    }
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "没有获取到key为DATE对应的Value值..."));
}

TEST_F(NetTimeFetchTest, EveryAskWhileUnknownStartsOneMoreFetch) {
    m_Page.Answer(503, "");
    FakeAIManager& manager = Wake();
    EXPECT_FALSE(manager.GetNetTime());
    EXPECT_FALSE(manager.GetNetTime());
    FinishRequests();
    EXPECT_EQ(m_Page.Hits(), 3) << "the wake-up's fetch and one per ask";
    EXPECT_FALSE(QKTimeUtils::IsNetTime());

    m_Page.Answer(200, "Sun, 06 Nov 1994 08:49:37 GMT");
    manager.Clear();  // the roster's clean-up does not stop the time fetch
    EXPECT_FALSE(manager.GetNetTime());
    FinishRequests();
    EXPECT_TRUE(manager.GetNetTime());
    EXPECT_EQ(m_Page.Hits(), 4) << "known: asking starts nothing";
}

TEST_F(NetTimeFetchTest, SwitchedOffItAsksNothingAndKeepsTheDeviceClock) {
    FakeAIManager::NetTimeUrl = std::string(FakeAIManager::NetTimeOff);
    m_Page.Answer(200, testing::kRfcExampleText);
    FakeAIManager& manager = Wake();
    EXPECT_FALSE(manager.GetNetTime());
    FinishRequests();
    EXPECT_EQ(m_Page.Hits(), 0);
    EXPECT_FALSE(QKTimeUtils::IsNetTime());
}

TEST_F(NetTimeFetchTest, ReplyAfterTheManagerIsGoneIsDropped) {
    m_Page.Answer(200, "Sun, 06 Nov 1994 08:49:37 GMT");
    FakeAIManager& manager = Wake();
    engine::Destroy(&manager.gameObject());
    m_Scene.RunEndOfFrame();
    FinishRequests();
    EXPECT_FALSE(QKTimeUtils::IsNetTime());
}

}  // namespace
}  // namespace qk::main
