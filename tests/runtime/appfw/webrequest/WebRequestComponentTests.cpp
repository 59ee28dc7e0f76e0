// The web-request component: agents and the waiting queue, priorities, time-outs, removal, and one
// real transfer through the engine's web service against a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <any>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/webrequest/WebRequestComponent.h"
#include "runtime/appfw/webrequest/WebRequestEvents.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/web/WebService.h"

namespace appfw {
namespace {

// Records what it was asked and reports only when the test says so.
class ScriptedHelper final : public IWebRequestAgentHelper {
public:
    // Must be set before the component gets the helper, as every recorded call writes through it
    // unchecked.
    std::vector<std::string>* Log = nullptr;
    // Only notes the request; it stays running until the test calls Complete or Fail.
    void Request(const std::string& uri, const WWWFormInfo&) override { Log->push_back("get " + uri); }
    void Request(const std::string& uri, const std::vector<std::uint8_t>& post, const WWWFormInfo&) override {
        Log->push_back("post " + uri + " " + std::string(post.begin(), post.end()));
    }
    void Update() override {}
    void Reset() override { Log->push_back("reset"); }
    void Complete(std::string body) { ReportComplete({body.begin(), body.end()}); }
    void Fail(std::string error) { ReportError(std::move(error)); }
};

// A request goes from AddWebRequest into the queue, and a Frame hands it to a free agent, whose
// helper writes to m_Calls. The test then answers through the helper, and the resulting event ends
// up as a line in m_Reports.
class WebRequestComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Events.Subscribe(WebRequestSuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& s = static_cast<const WebRequestSuccessEventArgs&>(e);
            const auto& bytes = s.GetWebResponseBytes();
            // The cast throws if the user data is not a std::string, so a request that is to
            // succeed in these tests must be given one.
            m_Reports.push_back("ok " + std::to_string(s.SerialId) + " " + std::string(bytes.begin(), bytes.end()) +
                                " " + std::any_cast<std::string>(s.UserData));
        });
        m_Events.Subscribe(WebRequestFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& f = static_cast<const WebRequestFailureEventArgs&>(e);
            m_Reports.push_back("fail " + std::to_string(f.SerialId) + " " + f.ErrorMessage);
        });
    }
    // The reference is taken before the move, which empties the local pointer. It stays usable
    // because the component keeps the helper.
    ScriptedHelper& AddAgent() {
        auto helper = std::make_unique<ScriptedHelper>();
        helper->Log = &m_Calls;
        ScriptedHelper& ref = *helper;
        m_Component.AddWebRequestAgentHelper(std::move(helper));
        return ref;
    }
    // Events are delivered after the component's update, so a report raised in this frame, or
    // since the last one, is visible when Frame returns.
    void Frame(float dt = 0.1f) {
        m_Component.Update(dt);
        m_Events.Update();
    }

    std::vector<std::string> m_Calls;  // before the component, which resets its helpers when destroyed
    std::vector<std::string> m_Reports;
    // Declared before the component, which holds on to it: it is built first and destroyed last.
    EventComponent m_Events;
    WebRequestComponent m_Component{m_Events};
};

// "b" and "c" have priority 5 and go ahead of "a", which was added first without one; between
// equals the earlier goes first. The exact call list also shows that finishing a request, well or
// badly, does not reset the helper.
TEST_F(WebRequestComponentTest, OneAgentServesByPriorityThenOrder) {
    ScriptedHelper& agent = AddAgent();
    EXPECT_EQ(m_Component.AddWebRequest("a", std::string("ua")), 1);
    EXPECT_EQ(m_Component.AddWebRequest("b", std::vector<std::uint8_t>{'x'}, std::string("ub"), 5), 2);
    EXPECT_EQ(m_Component.AddWebRequest("c", std::string("uc"), 5), 3);
    Frame();
    // The answer frees the agent, and the following Frame starts the next request on it.
    agent.Complete("B");
    Frame();
    agent.Complete("C");
    Frame();
    agent.Fail("refused");
    Frame();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"post b x", "get c", "get a"}));
    EXPECT_EQ(m_Reports, (std::vector<std::string>{"ok 2 B ub", "ok 3 C uc", "fail 1 refused"}));
    EXPECT_EQ(m_Component.FreeAgentCount(), 1);
}

// The two frames after the start add 1.2 seconds, more than the limit of 1.0. The agent is reset
// at the time-out, so the answer that comes afterwards finds no request and adds no second report.
TEST_F(WebRequestComponentTest, TimeOutFailsOnceAndIgnoresLateReport) {
    ScriptedHelper& agent = AddAgent();
    m_Component.SetTimeout(1.0f);
    m_Component.AddWebRequest("slow", std::string("u"));
    Frame(0.6f);  // starts
    Frame(0.6f);
    Frame(0.6f);  // past the time-out
    agent.Complete("late");
    Frame();
    EXPECT_EQ(m_Reports, (std::vector<std::string>{"fail 1 Timeout"}));
    EXPECT_EQ(m_Calls.back(), "reset");
}

// Covers both places a request can be: the first is running on the only agent, the second still
// waits behind it. Serial ids start at 1, which is why 1 and 2 are used directly.
TEST_F(WebRequestComponentTest, RemovedRequestsNeverReport) {
    ScriptedHelper& agent = AddAgent();
    m_Component.AddWebRequest("a", std::string("u"));
    m_Component.AddWebRequest("b", std::string("u"));
    Frame();
    EXPECT_TRUE(m_Component.RemoveWebRequest(1));  // running
    EXPECT_TRUE(m_Component.RemoveWebRequest(2));  // waiting
    EXPECT_FALSE(m_Component.RemoveWebRequest(2));
    // The helper still answers for the removed request, and that must not turn into an event.
    agent.Complete("late");
    Frame();
    EXPECT_TRUE(m_Reports.empty());
    EXPECT_EQ(m_Component.WaitingTaskCount(), 0);
}

TEST(WebRequestComponentTransfer, DefaultHelperGetsAndPostsThroughTheEngine) {
    // Keeps a proxy set in the environment from taking the loopback requests.
    setenv("no_proxy", "127.0.0.1", 1);
    httplib::Server server;
    server.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
    server.Post("/echo", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
    server.set_keep_alive_max_count(1);  // pooled connections would hold up the server's stop
    // The system picks a free port. Binding before the thread starts means the port is known here
    // and cannot be missed by the requests.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, so it needs its own thread.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::WebService service;
    EventComponent events;
    WebRequestComponent component(events);
    component.AddWebRequestAgentHelper(std::make_unique<DefaultWebRequestAgentHelper>(service));
    // A second agent lets both requests run at the same time.
    component.AddWebRequestAgentHelper(std::make_unique<DefaultWebRequestAgentHelper>(service));
    // Indexed by serial id; the ids here are 1 and 2, so slot 0 stays empty.
    std::vector<std::string> bodies(3);
    events.Subscribe(WebRequestSuccessEventArgs::EventId, [&](EventSender, const GameEventArgs& e) {
        const auto& s = static_cast<const WebRequestSuccessEventArgs&>(e);
        bodies[static_cast<std::size_t>(s.SerialId)] = {s.GetWebResponseBytes().begin(), s.GetWebResponseBytes().end()};
    });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    component.AddWebRequest(base + "/hello");
    component.AddWebRequest(base + "/echo", std::vector<std::uint8_t>{'p', 'o', 's', 't'});
    // Bounds the wait: if a transfer never arrives, the loop ends, the server is still stopped,
    // and the empty body fails the checks below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((bodies[1].empty() || bodies[2].empty()) && std::chrono::steady_clock::now() < deadline) {
        // Work queued for the main thread runs first, then the component, then the events, so a
        // result can pass through all three in one round.
        engine::MainThreadQueue::Main().Drain();
        component.Update(0.001f);
        events.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return; joining first would wait forever.
    server.stop();
    thread.join();
    EXPECT_EQ(bodies[1], "hi");
    EXPECT_EQ(bodies[2], "post");
}

}  // namespace
}  // namespace appfw
