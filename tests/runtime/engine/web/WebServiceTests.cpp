// Web requests against a loopback HTTP server started by each test: replies, HTTP errors,
// time-outs, cut and oversized replies, rejected addresses, abort, release and shutdown.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/web/WebService.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Drains the main-thread queue like the frame does until done() holds; false after two seconds.
template <class Predicate>
bool PumpUntil(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThreadQueue::Main().Drain();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class WebServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    void SetUp() override {
        m_Server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Token"));
            response.set_header("X-Mixed-Case", "yes");
            response.set_content("hello", "text/plain");
        });
        const auto method = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
            response.set_content(request.method + ":" + request.body, "text/plain");
        };
        m_Server.Get("/method", method);
        m_Server.Post("/method", method);
        m_Server.Put("/method", method);
        m_Server.Delete("/method", method);
        m_Server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such thing", "text/plain");
        });
        // Answers only once the test lets it (or after two seconds), so the server stops at once.
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            const auto deadline = std::chrono::steady_clock::now() + 2s;
            while (!m_ReleaseSlow && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(5ms);
            response.set_content("late", "text/plain");
        });
        // Declares 100 bytes, sends 5, then drops the connection.
        m_Server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(100, "text/plain",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("short", 5);
                                              return false;
                                          });
        });
        m_Server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'x'), "text/plain");
        });
        // The same 5000 bytes without a declared length, so only the running count can stop them.
        m_Server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      if (offset >= 5000) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      sink.write(std::string(500, 'x').data(), 500);
                                                      return true;
                                                  });
        });
        m_Server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/echo");
        });
        m_Server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });

        // One request per connection: curl's pooled connections would otherwise keep the server's
        // stop waiting for its keep-alive time-out.
        m_Server.set_keep_alive_max_count(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_ServerThread = std::thread([this] { m_Server.listen_after_bind(); });
        ASSERT_TRUE(PumpUntil([this] { return m_Server.is_running(); }));
        MainThreadQueue::Main().Drain();  // whatever earlier tests left queued
    }

    void TearDown() override {
        m_ReleaseSlow = true;
        m_Server.stop();
        if (m_ServerThread.joinable()) m_ServerThread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    // Sends, pumps until the callback ran, and checks that the polled state agrees with it.
    WebResponse SendAndWait(WebRequest request) {
        int calls = 0;
        WebResponse delivered;
        const WebRequestHandle handle =
            m_Web.Send(std::move(request), [&](WebRequestHandle, const WebResponse& response) {
                ++calls;
                delivered = response;
            });
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(m_Web.IsDone(handle));
        EXPECT_EQ(m_Web.GetDownloadProgress(handle), 1.0f);
        const WebResponse* polled = m_Web.GetResponse(handle);
        EXPECT_TRUE(polled && polled->Error == delivered.Error && polled->Body == delivered.Body);
        m_Web.Release(handle);
        return delivered;
    }

    support::LogRecorder m_Log;  // every failed request is logged; first, so that it outlives the rest
    httplib::Server m_Server;
    std::thread m_ServerThread;
    std::atomic<bool> m_ReleaseSlow{false};
    int m_Port = 0;
    WebService m_Web;
};

TEST_F(WebServiceTest, GetCarriesHeadersBothWays) {
    WebRequest request = WebRequest::Get(Url("/echo"));
    request.SetRequestHeader("X-Token", "secret-7");
    const WebResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.Error, WebError::None) << response.ErrorText;
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.BodyText(), "hello");
    EXPECT_EQ(response.GetResponseHeader("x-echo"), "secret-7");
    EXPECT_EQ(response.GetResponseHeader("X-MIXED-CASE"), "yes");
    EXPECT_EQ(response.GetResponseHeader("content-length"), "5");
}

TEST_F(WebServiceTest, EachMethodSendsItsBody) {
    struct Case {
        WebRequest request;
        std::string body;
        std::string contentType;
    };
    const Case cases[] = {
        {WebRequest::Get(Url("/method")), "GET:", ""},
        {WebRequest::PostFormText(Url("/method"), "requestMsg=a+b/"), "POST:requestMsg%3da%2bb%2f",
         "application/x-www-form-urlencoded"},
        {WebRequest::Post(Url("/method"), "", "application/json"), "POST:", "application/json"},
        {WebRequest::Put(Url("/method"), "{\"a\":1}", "application/json"), "PUT:{\"a\":1}",
         "application/json"},
        {WebRequest::Delete(Url("/method")), "DELETE:", ""},
    };
    for (const auto& c : cases) {
        const WebResponse response = SendAndWait(c.request);
        EXPECT_EQ(response.Error, WebError::None) << response.ErrorText;
        EXPECT_EQ(response.BodyText(), c.body);
        EXPECT_EQ(response.GetResponseHeader("X-Content-Type").value_or("?"), c.contentType) << c.body;
    }
}

TEST_F(WebServiceTest, RedirectsAreFollowedToTheFinalReply) {
    const WebResponse response = SendAndWait(WebRequest::Get(Url("/redirect")));
    EXPECT_EQ(response.Error, WebError::None) << response.ErrorText;
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.BodyText(), "hello");
    EXPECT_EQ(response.GetResponseHeader("Location"), std::nullopt);  // the redirect's own headers are gone
}

TEST_F(WebServiceTest, FailuresReportTheirKind) {
    struct Case {
        const char* path;
        double timeoutSeconds;
        std::size_t maxResponseBytes;
        WebError error;
        int status;        // -1: not checked
        const char* body;  // what stays readable
    };
    const Case cases[] = {
        {"/missing", 30.0, DefaultMaxResponseBytes, WebError::ProtocolError, 404, "no such thing"},
        {"/slow", 0.3, DefaultMaxResponseBytes, WebError::TimedOut, -1, ""},
        {"/cut", 30.0, DefaultMaxResponseBytes, WebError::ConnectionError, -1, ""},
        {"/big", 30.0, 1000, WebError::TooLarge, -1, ""},
        {"/big-chunked", 30.0, 1000, WebError::TooLarge, -1, ""},
        {"/loop", 30.0, DefaultMaxResponseBytes, WebError::ProtocolError, -1, ""},
    };
    for (const auto& c : cases) {
        WebRequest request = WebRequest::Get(Url(c.path));
        request.TimeoutSeconds = c.timeoutSeconds;
        request.MaxResponseBytes = c.maxResponseBytes;
        const WebResponse response = SendAndWait(std::move(request));
        EXPECT_EQ(response.Error, c.error)
            << c.path << ": " << WebErrorName(response.Error) << " " << response.ErrorText;
        EXPECT_FALSE(response.ErrorText.empty()) << c.path;
        if (c.status >= 0) {
            EXPECT_EQ(response.StatusCode, c.status) << c.path;
        }
        EXPECT_EQ(response.BodyText(), c.body) << c.path;
    }
}

TEST_F(WebServiceTest, ABodyOfExactlyTheCapArrivesWhole) {
    for (const char* path : {"/big", "/big-chunked"}) {
        WebRequest request = WebRequest::Get(Url(path));
        request.MaxResponseBytes = 5000;
        const WebResponse response = SendAndWait(std::move(request));
        EXPECT_EQ(response.Error, WebError::None) << path << ": " << response.ErrorText;
        EXPECT_EQ(response.Body.size(), 5000u) << path;
    }
}

TEST_F(WebServiceTest, FailureLogLinesLeaveQueryAndCredentialsOut) {
    const std::string url =
        "http://user:pa55@127.0.0.1:" + std::to_string(m_Port) + "/missing?token=s3cret#frag";
    EXPECT_EQ(SendAndWait(WebRequest::Get(url)).Error, WebError::ProtocolError);
    std::string logged;
    for (const support::LogLine& line : m_Log.Lines()) logged += line.Message;
    EXPECT_NE(logged.find("GET http://127.0.0.1:" + std::to_string(m_Port) + "/missing"), std::string::npos)
        << logged;
    for (const char* secret : {"user", "pa55", "s3cret", "frag"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
}

TEST_F(WebServiceTest, UnsendableRequestsFailAtOnceWithoutCallingBackInsideSend) {
    struct Case {
        std::string url;
        WebError error;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/file", WebError::BadUrl},
        {"file:///etc/passwd", WebError::BadUrl},
        {"127.0.0.1/echo", WebError::BadUrl},
        {"http://", WebError::BadUrl},
        {"", WebError::BadUrl},
        {Url("/echo\r\nX-Injected: 1"), WebError::BadUrl},
        {"http://127.0.0.1 /echo", WebError::BadUrl},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const WebRequestHandle handle =
            m_Web.Send(WebRequest::Get(c.url), [&](WebRequestHandle, const WebResponse&) { ++calls; });
        ASSERT_TRUE(m_Web.IsDone(handle)) << c.url;
        EXPECT_EQ(m_Web.GetResponse(handle)->Error, c.error) << c.url;
        EXPECT_EQ(calls, 0);
        MainThreadQueue::Main().Drain();
        EXPECT_EQ(calls, 1) << c.url;
        m_Web.Release(handle);
    }

    WebRequest injected = WebRequest::Get(Url("/echo"));
    injected.SetRequestHeader("X-Token", "a\r\nX-Injected: 1");
    const WebRequestHandle handle = m_Web.Send(std::move(injected));
    ASSERT_TRUE(m_Web.IsDone(handle));
    EXPECT_EQ(m_Web.GetResponse(handle)->Error, WebError::BadRequest);
    m_Web.Release(handle);
}

// In flight, and finished on the worker but not yet handed to the main thread: either way the
// callback reports Cancelled exactly once.
TEST_F(WebServiceTest, AbortReportsCancelledOnce) {
    for (const char* path : {"/slow", "/echo"}) {
        int calls = 0;
        WebError reported = WebError::None;
        const WebRequestHandle handle =
            m_Web.Send(WebRequest::Get(Url(path)), [&](WebRequestHandle, const WebResponse& response) {
                ++calls;
                reported = response.Error;
            });
        if (std::string(path) == "/echo") {
            const auto deadline = std::chrono::steady_clock::now() + 2s;
            while (MainThreadQueue::Main().Empty() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            ASSERT_FALSE(MainThreadQueue::Main().Empty());
        }
        m_Web.Abort(handle);
        ASSERT_TRUE(m_Web.IsDone(handle));
        EXPECT_EQ(m_Web.GetResponse(handle)->Error, WebError::Cancelled);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
        m_Web.Abort(handle);  // done already: nothing more
        MainThreadQueue::Main().Drain();
        EXPECT_EQ(calls, 1) << path;
        EXPECT_EQ(reported, WebError::Cancelled) << path;
        m_Web.Release(handle);
    }
}

TEST_F(WebServiceTest, ReleasedHandlesGoStaleAndTheirCallbacksNeverRun) {
    int calls = 0;
    const WebRequestHandle inFlight =
        m_Web.Send(WebRequest::Get(Url("/echo")), [&](WebRequestHandle, const WebResponse&) { ++calls; });
    m_Web.Release(inFlight);
    EXPECT_FALSE(m_Web.IsValid(inFlight));
    EXPECT_EQ(m_Web.GetResponse(inFlight), nullptr);

    // The next request reuses the slot under a new generation; the old handle does not reach it.
    WebRequestHandle reused;
    const WebRequestHandle probe =
        m_Web.Send(WebRequest::Get(Url("/echo")), [&](WebRequestHandle handle, const WebResponse&) {
            reused = handle;
            m_Web.Release(handle);  // releasing from its own callback is allowed
        });
    EXPECT_EQ(probe.Index, inFlight.Index);
    EXPECT_NE(probe.Generation, inFlight.Generation);
    EXPECT_FALSE(m_Web.IsDone(inFlight));
    EXPECT_TRUE(PumpUntil([&] { return !reused.IsNone(); }));
    EXPECT_EQ(reused, probe);
    EXPECT_FALSE(m_Web.IsValid(probe));
    EXPECT_EQ(m_Web.Count(), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebServiceTest, ShutdownCancelsInFlightAndDropsQueuedCallbacks) {
    int calls = 0;
    const auto count = [&](WebRequestHandle, const WebResponse&) { ++calls; };
    MainThreadQueue queue;
    auto web = std::make_unique<WebService>(queue);
    web->Send(WebRequest::Get(Url("/echo")), count);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (queue.Empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(queue.Empty());  // the finished echo waits for the main thread
    web->Send(WebRequest::Get("ftp://127.0.0.1/"), count);
    web->Send(WebRequest::Get(Url("/slow")), count);
    web.reset();  // the slow request is still waiting on the server
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
