// The request-agent helpers against loopback servers: the game-server form post with its header,
// plain GETs, the 2xx rule, missing handlers, and the REST helper's methods and headers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "framework/net/PlimsyWebRequestAgentHelper.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/web/WebForm.h"
#include "runtime/engine/web/WebService.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/framework/net/LoopbackGameServer.h"

namespace qk {
namespace {

// One helper's report: the bytes, or the error text.
struct Report {
    // Stays false when the deadline passes without a report. Ok is false then too, so Done is what
    // tells a timeout from a reported error.
    bool Done = false;
    bool Ok = false;
    std::string Text;
};

// Sends through the helper and updates it (draining the main-thread queue) until it reports.
Report RunRequest(appfw::IWebRequestAgentHelper& helper, const std::function<void()>& send) {
    Report report;
    // The handlers write to this call's local report, so they must not run after the function
    // returns. Each run installs its own pair, which lets one helper serve several requests in a
    // row.
    helper.SetHandlers(
        [&](std::vector<std::uint8_t> bytes) { report = {true, true, std::string(bytes.begin(), bytes.end())}; },
        [&](std::string error) { report = {true, false, std::move(error)}; });
    // Handlers must be in place first, because a request without them is refused. If the helper
    // reports during this call, the loop below ends before its first turn.
    send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!report.Done && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::Main().Drain();
        helper.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return report;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class AgentHelperTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: it can still record what the server and the service
    // log while they shut down.
    test::LogRecorder m_Log;  // refused and failed requests are logged as warnings
    test::LoopbackGameServer m_Server;
    engine::WebService m_Service;
};

TEST_F(AgentHelperTest, PostDataGoesOutAsOneFormEscapedTextWithTheEncodingHeader) {
    WebRequestAgentHelper helper(m_Service);
    const std::string compressed = test::LoopbackGameServer::EncodeReply(R"({"mCommand":"login","mTimestamp":"3"})");
    appfw::WWWFormInfo info;
    // lib-encoding sits in the user data beside the message fields. The checks below expect it as
    // a request header, while the envelope decoded from the body must lack it.
    info.UserData = std::string(R"({"mCommand":"login","mTimestamp":"3","lib-encoding":"libVuGameZip"})");
    const Report report = RunRequest(helper, [&] {
        helper.Request(m_Server.BaseUrl() + "login.action", Bytes("requestMsg=" + compressed), info);
    });
    ASSERT_TRUE(report.Ok) << report.Text;
    const std::vector<test::ReceivedRequest> requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Escaping covers the whole text, the equals sign included, so the body does not start with
    // requestMsg= as a usual form field would.
    EXPECT_EQ(requests[0].Body.rfind("requestMsg%3d", 0), 0u) << requests[0].Body;
    EXPECT_EQ(requests[0].Body, engine::EscapeFormText("requestMsg=" + compressed));
    EXPECT_EQ(requests[0].ContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].LibEncoding, "libVuGameZip");
    EXPECT_EQ(requests[0].Envelope, R"({"mCommand":"login","mTimestamp":"3"})");
}

TEST_F(AgentHelperTest, RepliesOutside2xxAndTransportErrorsAreErrors) {
    // An empty Error matches any text, since rfind("", 0) then returns 0. Those rows rely on the
    // separate check that the text is not empty.
    const struct {
        test::ServerBehaviour Behaviour;
        bool Ok;
        const char* Error;  // start of the error text
    } cases[] = {
        {test::ServerBehaviour::Answer, true, ""},
        {test::ServerBehaviour::NotFollowed, false, "HTTP 300"},
        {test::ServerBehaviour::HttpError, false, ""},
        {test::ServerBehaviour::CloseConnection, false, ""},
    };
    WebRequestAgentHelper helper(m_Service);
    const std::string body = "requestMsg=" + test::LoopbackGameServer::EncodeReply(R"({"mCommand":"c"})");
    for (const auto& c : cases) {
        const std::string command = "case" + std::to_string(static_cast<int>(c.Behaviour));
        m_Server.SetBehaviour(command, c.Behaviour);
        const std::string address = m_Server.BaseUrl() + command + ".action";
        const Report report =
            RunRequest(helper, [&] { helper.Request(address, Bytes(body), appfw::WWWFormInfo{}); });
        SCOPED_TRACE(command);
        // A timeout would also give Ok false, so a row that expects failure must first prove that
        // the helper reported at all.
        ASSERT_TRUE(report.Done);
        EXPECT_EQ(report.Ok, c.Ok) << report.Text;
        if (!c.Ok) {
            EXPECT_FALSE(report.Text.empty());
            EXPECT_EQ(report.Text.rfind(c.Error, 0), 0u) << report.Text;
        }
    }
    EXPECT_TRUE(m_Server.Requests().back().LibEncoding.empty());  // no user data, no header
}

TEST_F(AgentHelperTest, GetsAnswerOnlyWithA2xxPage) {
    // The two GETs below take these statuses in order: 200 for the first, 302 for the second.
    m_Server.SetPage("home", {200, 302});
    WebRequestAgentHelper helper(m_Service);
    appfw::WWWFormInfo info;
    info.UserData = std::string(R"({"lib-encoding":"libVuGameZip"})");
    const Report first = RunRequest(helper, [&] { helper.Request(m_Server.BaseUrl() + "home", info); });
    EXPECT_TRUE(first.Ok);
    EXPECT_EQ(first.Text, "page");
    const Report second = RunRequest(helper, [&] { helper.Request(m_Server.BaseUrl() + "home", info); });
    EXPECT_FALSE(second.Ok);  // a 302 with nowhere to go is not a page
    EXPECT_EQ(second.Text, "HTTP 302");
}

TEST_F(AgentHelperTest, OnlyHttpAndHttpsAddressesAreFetched) {
    WebRequestAgentHelper helper(m_Service);
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        const Report report = RunRequest(helper, [&] { helper.Request(address, appfw::WWWFormInfo{}); });
        // The refusal has to arrive through the error handler. A request dropped in silence would
        // leave Done false and fail here.
        EXPECT_TRUE(report.Done && !report.Ok) << address;
    }
}

TEST_F(AgentHelperTest, MissingHandlersSendNothing) {
    WebRequestAgentHelper helper(m_Service);
    test::LogRecorder log;
    // Called directly, because RunRequest would install the handlers whose absence is tested.
    helper.Request(m_Server.BaseUrl() + "x.action", Bytes("requestMsg=x"), appfw::WWWFormInfo{});
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Web request agent helper handler is invalid."));
    EXPECT_EQ(m_Service.Count(), 0);
}

// Answers every method on "/rest" with "<method> <content type> <token> <body>".
class RestServer {
public:
    RestServer() {
        // Fields are joined by single spaces and a missing header reads as an empty text. A DELETE
        // without token or body therefore gives "DELETE application/json" followed by two spaces.
        const auto echo = [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.method + " " + q.get_header_value("Content-Type") + " " + q.get_header_value("token") +
                              " " + q.body,
                          "text/plain");
        };
        m_Server.Get("/rest", echo);
        m_Server.Put("/rest", echo);
        m_Server.Post("/rest", echo);
        m_Server.Delete("/rest", echo);
        // Each connection closes after one request, so an idle kept-alive connection does not hold
        // up the shutdown.
        m_Server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port the system picked is stored before
        // Url() can be asked for it.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs. Without that wait, a quick destructor
        // could call stop() before listening had begun and then block in join().
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RestServer() {
        // stop() makes the listening call return, so it must come before join(). The join is
        // needed because destroying a joinable thread ends the process.
        m_Server.stop();
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/rest"; }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
};

TEST(PlimsyWebRequestAgentHelper, MethodAndTokenFromTheUserData) {
    RestServer server;
    engine::WebService service;
    PlimsyWebRequestAgentHelper helper(service);
    const struct {
        const char* UserData;
        const char* Body;
        std::optional<std::string> Reply;  // nothing: refused, nothing sent
    } cases[] = {
        {R"({"requestType":"GET","token":"t1"})", "", "GET application/json t1 "},
        {R"({"requestType":"PUT","token":"t2"})", "{\"a\":1}", "PUT application/json t2 {\"a\":1}"},
        {R"({"requestType":"POST","token":"t3"})", "{\"b\":2}", "POST application/json t3 {\"b\":2}"},
        {R"({"requestType":"DELETE"})", "", "DELETE application/json  "},
        {R"({"requestType":"PATCH"})", "", std::nullopt},
        {"not json", "", std::nullopt},
    };
    for (const auto& c : cases) {
        appfw::WWWFormInfo info;
        info.UserData = std::string(c.UserData);
        test::LogRecorder log;
        // Compared with the count before the call, not with zero, so the check does not depend on
        // what earlier rows left in the service.
        const int before = service.Count();
        if (!c.Reply) {
            // Empty handlers rule out missing handlers as the cause of the refusal. They also
            // replace those of an earlier RunRequest, whose report no longer exists.
            helper.SetHandlers([](std::vector<std::uint8_t>) {}, [](std::string) {});
            helper.Request(server.Url(), Bytes(c.Body), info);
            EXPECT_TRUE(log.Has(engine::LogType::Error, "Undefined requestType")) << c.UserData;
            EXPECT_EQ(service.Count(), before);
            continue;
        }
        const Report report = RunRequest(helper, [&] { helper.Request(server.Url(), Bytes(c.Body), info); });
        EXPECT_TRUE(report.Ok) << c.UserData << " " << report.Text;
        EXPECT_EQ(report.Text, *c.Reply);
    }
}

}  // namespace
}  // namespace qk
