// The whole server client against the loopback server: the envelope's round trip in the wire form,
// every way the server can misbehave ending in one clear failure, plain GETs of ThirdPartyUrl
// requests, downloads, and where the base address comes from.
#include <gtest/gtest.h>

#include "runtime/appfw/webrequest/WebRequestEvents.h"
#include "tests/framework/net/NetTestSupport.h"

namespace qk {
namespace {

using namespace std::chrono_literals;
using test::ServerBehaviour;

// Runs the request queue, the web layer and the reply handling together against the loopback
// server. A test usually scripts the server, adds tracked requests to m_Queue and pumps until
// their outcomes count a call, then compares the outcome with what the server recorded. The script
// has to be set before the request is added, and each outcome has to outlive its request's
// callback. Downloads go through m_Net instead of the queue, and the last test needs no traffic,
// as it only reads the configuration.
class NetServiceTest : public test::NetStackTest {};

TEST_F(NetServiceTest, EnvelopeRoundTripsThroughTheServer) {
    for (const auto& [command, behaviour] :
         {std::pair{"login", ServerBehaviour::Answer}, std::pair{"inner", ServerBehaviour::AnswerInner}}) {
        SCOPED_TRACE(command);
        m_Server.SetBehaviour(command, behaviour);
        test::Outcome outcome;
        const auto request = test::TrackedRequest(command, outcome, appfw::OrderedJson{{"name", "a \"b\""}, {"n", 2}});
        m_Queue.AddCommand(request);
        ASSERT_TRUE(PumpUntil([&] { return outcome.Calls > 0; }));
        EXPECT_EQ(outcome.Status, CallBackStatus::CALL_SUCCESS);
        // Both reply forms must give this same text, the content of "mData" alone. The echo has
        // "n" before "name" because the server parses the envelope into a JSON value that sorts
        // its members; the envelope checked below keeps the order in which they were written.
        EXPECT_EQ(outcome.Response, R"({"mError":0,"mEcho":{"n":2,"name":"a \"b\""}})");

        // Requests() returns a temporary vector, so the record is copied out and not held by
        // pointer.
        const test::ReceivedRequest received = m_Server.Requests().back();
        EXPECT_EQ(received.Command, command);
        EXPECT_EQ(received.LibEncoding, "libVuGameZip");
        EXPECT_EQ(received.ContentType, "application/x-www-form-urlencoded");
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(received.Body.rfind("requestMsg%3d", 0), 0u);  // the whole text is form-escaped
        EXPECT_EQ(received.Envelope, R"({"mCommand":")" + std::string(command) + R"(","mTimestamp":")" +
                                         std::to_string(request->Index) +
                                         R"(","mChannelId":"default","mData":{"name":"a \"b\"","n":2},"mDeviceId":")" +
                                         m_Config.DeviceUniqueIdentifier() +
                                         R"(","mPlayerId":"","mAreaId":"0","mVersion":"1.0.0","mGameId":1})");
    }
    EXPECT_EQ(m_Queue.Count(), 0);
}

TEST_F(NetServiceTest, EveryMisbehaviourEndsInOneFailureReply) {
    // Kept short so that a case which has to run into the time-out does not hold up the test.
    m_Web.SetTimeout(0.4f);  // the queue's time-out too
    // The 7 is the "mError" the server itself sent. The other cases bring no usable error number
    // from the server and are reported as -404.
    const struct {
        const char* Command;
        ServerBehaviour Behaviour;
        int ErrorCode;
    } cases[] = {
        {"serverError", ServerBehaviour::ServerError, 7},
        {"emptyBody", ServerBehaviour::EmptyBody, -404},
        {"notBase64", ServerBehaviour::NotBase64, -404},
        {"notGZip", ServerBehaviour::NotGZip, -404},
        {"notJson", ServerBehaviour::NotJson, -404},
        {"wrongSequence", ServerBehaviour::WrongSequence, -404},
        {"closeConnection", ServerBehaviour::CloseConnection, -404},
        {"httpError", ServerBehaviour::HttpError, -404},
        {"notFollowed", ServerBehaviour::NotFollowed, -404},
    };
    test::LogRecorder log;
    // Sized in advance because each request reports into its element, and a vector that grew could
    // move the elements away.
    std::vector<test::Outcome> outcomes(std::size(cases));
    std::vector<std::shared_ptr<NetData>> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        m_Server.SetBehaviour(cases[i].Command, cases[i].Behaviour);
        requests.push_back(test::TrackedRequest(cases[i].Command, outcomes[i]));
        m_Queue.AddCommand(requests.back());
    }
    test::Outcome badScheme;
    const auto fileRequest = test::TrackedRequest("file", badScheme);
    // The request carries its own address with a scheme that is not HTTP, and it must end in the
    // same single failure as the server's misbehaviours.
    fileRequest->UrlStr = "file:///etc/";
    m_Queue.AddCommand(fileRequest);

    const auto allAnswered = [&] {
        return badScheme.Calls > 0 &&
               std::all_of(outcomes.begin(), outcomes.end(), [](const test::Outcome& o) { return o.Calls > 0; });
    };
    ASSERT_TRUE(PumpUntil(allAnswered));
    // The condition is never true, so this pumps for the full 100 ms. A second reply in that time
    // would raise Calls to 2 and fail the checks below.
    PumpUntil([] { return false; }, 100ms);  // nothing more may arrive
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Command);
        EXPECT_EQ(outcomes[i].Calls, 1);
        EXPECT_EQ(outcomes[i].Status, CallBackStatus::CALL_FALIED);
        EXPECT_EQ(outcomes[i].ErrorCode, cases[i].ErrorCode);
    }
    EXPECT_EQ(badScheme.Calls, 1);
    EXPECT_EQ(badScheme.ErrorCode, -404);
    EXPECT_EQ(m_Queue.Count(), 0);
    // One error for each of the nine cases and one for the bad scheme, 10 in all.
    EXPECT_EQ(m_Delegate.Errors.size(), std::size(cases) + 1);
}

TEST_F(NetServiceTest, ThirdPartyUrlRequestsAreGetsThatSucceedWithoutDecoding) {
    m_Server.SetPage("home", {200});
    test::Outcome outcome;
    const auto request = test::TrackedRequest("CheckConnectService", outcome);
    // The address is complete and names a page, so the command's name takes no part in it; the
    // page's hit count below confirms where the GET went.
    request->UrlStr = m_Server.BaseUrl() + "home";
    request->ThirdPartyUrl = true;
    m_Queue.AddCommand(request);
    ASSERT_TRUE(PumpUntil([&] { return outcome.Calls > 0; }));
    EXPECT_EQ(outcome.Status, CallBackStatus::CALL_SUCCESS);
    // A fixed reply with an empty value: the page's own body, "page", is not passed on.
    EXPECT_EQ(outcome.Response, R"({"mValue":""})");
    EXPECT_EQ(m_Server.PageHits("home"), 1);
    EXPECT_TRUE(m_Server.Requests().empty());  // no server command was posted
}

TEST_F(NetServiceTest, DownloadsReportOnce) {
    m_Server.SetPage("picture", {200});
    int succeeded = 0;
    int failed = 0;
    std::string body;
    const auto onSucceed = [&](const appfw::WebRequestSuccessEventArgs& e) {
        ++succeeded;
        // Copies the bytes, so that the body can still be checked after the callback has returned.
        body.assign(e.GetWebResponseBytes().begin(), e.GetWebResponseBytes().end());
    };
    const auto onFail = [&](const appfw::WebRequestFailureEventArgs&) { ++failed; };
    m_Net.CustomRequest(CustomWebRequest(m_Server.BaseUrl() + "picture", onSucceed, onFail));
    // No script is set for this page, so the server answers 404 and the failure callback must run.
    m_Net.CustomRequest(CustomWebRequest(m_Server.BaseUrl() + "missing", onSucceed, onFail));
    // Waits for the sum, since the two downloads may finish in either order.
    ASSERT_TRUE(PumpUntil([&] { return succeeded + failed == 2; }));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(body, "page");

    // Calls the request directly, without the server. The second Succeed with the same event must
    // do nothing, so the count goes from 1 to 2 and not to 3.
    CustomWebRequest once("x", onSucceed, onFail);
    appfw::WebRequestSuccessEventArgs* e = appfw::WebRequestSuccessEventArgs::Create(1, "x", {}, {});
    once.Succeed(*e);
    once.Succeed(*e);
    // The test created the event itself, so it also gives it back to the pool, after the last call
    // that uses it.
    appfw::ReferencePool::Release(e);
    EXPECT_EQ(succeeded, 2);
}

TEST_F(NetServiceTest, BaseAddressFromTheConfiguration) {
    // Test mode picks "TestUrl" and normal mode "OnlineUrl". In the third case only "TestUrl"
    // exists in normal mode: it is not used as a substitute, the default address is taken and an
    // error is logged.
    const struct {
        bool TestMode;
        std::vector<std::pair<std::string, std::string>> Urls;
        std::string Expected;
        bool Logged;
    } cases[] = {
        {false, {{"OnlineUrl", "https://online/"}, {"TestUrl", "https://test/"}}, "https://online/", false},
        {true, {{"OnlineUrl", "https://online/"}, {"TestUrl", "https://test/"}}, "https://test/", false},
        {false, {{"TestUrl", "https://test/"}}, std::string(NetService::DefaultServerUrl), true},
    };
    for (const auto& c : cases) {
        QKStringDictionary urls;
        for (const auto& [key, url] : c.Urls) urls.Set(key, url);
        m_Config.SetNetConfigs(std::move(urls));
        m_Config.IsDebugTestUrl = c.TestMode;
        // A new service for each case, so no address is carried over from the one before. The
        // configuration is set first because InitData reads it.
        NetService net;
        test::LogRecorder log;
        net.InitData();
        EXPECT_EQ(net.ServerUrl(), c.Expected);
        // Compares both ways: the message must appear in the third case and must be absent in the
        // first two.
        EXPECT_EQ(log.Has(engine::LogType::Error, "no 'OnlineUrl'"), c.Logged);
    }
}

}  // namespace
}  // namespace qk
