// The connectivity probe over the whole transport against loopback pages: retries on one page, the
// switch to the second page after three failures in a row, the answer given once, the 2xx rule, and
// calls while a check runs or after it was stopped.
#include <gtest/gtest.h>

#include <optional>

#include "framework/net/CheckNetService.h"
#include "tests/framework/net/NetTestSupport.h"

namespace qk {
namespace {

using namespace std::chrono_literals;

class CheckNetServiceTest : public test::NetStackTest {
protected:
    void SetUp() override {
        NetStackTest::SetUp();
        m_Probe.UseCommandService(m_Queue);
        m_Probe.SetCheckUrls({m_Server.BaseUrl() + "search", m_Server.BaseUrl() + "speed"});
    }
    // Starts a check and pumps until it answers; the answers it gave.
    std::vector<bool> Check() {
        std::vector<bool> answers;
        m_Probe.StartDoCheckNet([&answers](bool connected) { answers.push_back(connected); });
        PumpUntil([&] { return !answers.empty(); });
        PumpUntil([] { return false; }, 50ms);  // a second answer would show here
        return answers;
    }

    CheckNetService m_Probe;
};

TEST_F(CheckNetServiceTest, AnswersAfterRetriesAndSwitchesPagesAfterThreeFailures) {
    const struct {
        const char* Name;
        std::vector<int> Search;
        std::vector<int> Speed;
        bool Connected;
        int SearchHits;
        int SpeedHits;
    } cases[] = {
        {"first try", {200}, {200}, true, 1, 0},
        {"third try", {500, 500, 200}, {200}, true, 3, 0},
        {"second page", {500}, {503, 200}, true, 3, 2},
        {"no 2xx", {300}, {404}, false, 3, 3},  // a page with a body but outside 2xx is a failure
        {"offline", {500}, {500}, false, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::LoopbackGameServer& server = m_Server;
        server.SetPage("search", c.Search);
        server.SetPage("speed", c.Speed);
        const int searchBefore = server.PageHits("search");
        const int speedBefore = server.PageHits("speed");
        EXPECT_EQ(Check(), std::vector<bool>{c.Connected});
        EXPECT_EQ(server.PageHits("search") - searchBefore, c.SearchHits);
        EXPECT_EQ(server.PageHits("speed") - speedBefore, c.SpeedHits);
        EXPECT_FALSE(m_Probe.IsChecking());
    }
}

TEST_F(CheckNetServiceTest, ASecondCallerWhileRunningIsNeverAnswered) {
    m_Server.SetPage("search", {200});
    std::vector<std::string> answers;
    m_Probe.StartDoCheckNet([&](bool connected) { answers.push_back(connected ? "first true" : "first false"); });
    m_Probe.StartDoCheckNet([&](bool connected) { answers.push_back(connected ? "second true" : "second false"); });
    PumpUntil([&] { return !answers.empty(); });
    PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(answers, std::vector<std::string>{"first true"});
    EXPECT_EQ(m_Server.PageHits("search"), 1);
}

TEST_F(CheckNetServiceTest, AStoppedCheckAnswersNobodyAndTheNextStartsAtTheFirstPage) {
    m_Server.SetPage("search", {500});
    m_Server.SetPage("speed", {200});
    std::optional<bool> stopped;
    m_Probe.StartDoCheckNet([&](bool connected) { stopped = connected; });
    m_Probe.StopCheckNet();
    PumpUntil([&] { return m_Server.PageHits("search") > 0 && m_Queue.Count() == 0; });
    PumpUntil([] { return false; }, 50ms);
    EXPECT_FALSE(stopped.has_value());
    EXPECT_EQ(m_Server.PageHits("search"), 1);  // the try in flight was not followed up

    m_Server.SetPage("search", {200});
    EXPECT_EQ(Check(), std::vector<bool>{true});
    EXPECT_EQ(m_Server.PageHits("search"), 2);
    EXPECT_EQ(m_Server.PageHits("speed"), 0);
}

TEST_F(CheckNetServiceTest, TheCallbackMayStartTheNextCheck) {
    m_Server.SetPage("search", {200});
    std::vector<bool> answers;
    m_Probe.StartDoCheckNet([&](bool first) {
        answers.push_back(first);
        m_Probe.StartDoCheckNet([&](bool second) { answers.push_back(second); });
    });
    PumpUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace qk
