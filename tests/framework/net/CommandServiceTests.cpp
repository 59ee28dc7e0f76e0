// The command queue under a clock the test moves and a transport that only records: keys and the
// duplicate rule, replies matched by command and sequence number, the time-out to -404 one per tick,
// and a tick that keeps running through other owners' cancels, paused game time and failing callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/core/GameEntryBase.h"
#include "framework/net/QKSocketInterface.h"
#include "tests/framework/net/NetTestSupport.h"

namespace qk {
namespace {

using namespace std::chrono_literals;

// Drives a command queue by hand: requests enter through AddCommand, reply texts through
// AddExecuteCommand, and the outcome shows after a tick. The fixture's HTTP sender notes keys
// instead of sending, and this socket does the same with command names. Two times are kept apart:
// the fake clock ages requests for the resend and time-out rules, while the scheduler decides when
// the queue's tick runs. The queue finds its scheduler and its time-out through the process-wide
// GameEntryBase pointers, which therefore have to be set before InitData and reset after each
// test.
class RecordingSocket : public QKSocketInterface {
public:
    std::vector<std::string> Sent;
    void SendMsg(NetData& netData) override { Sent.push_back(netData.Command); }
};

// Owns the objects the global pointers refer to. Members are destroyed in reverse order, so the
// queue goes before the scheduler, and the web component before the event component it was built
// with.
class CommandQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Timer = &m_Timers;
        GameEntryBase::WebRequest = &m_Web;
        // The time-out test depends on these two seconds: a request 2000 ms old is still waiting,
        // one of 2001 ms is not.
        m_Web.SetTimeout(2.0f);
        CommandDelegate::Delegate = &m_Delegate;
        m_Queue.SetHttpSender([this](NetData& request) {
            request.Serialize();  // as the transport does: the send time counts
            m_Sent.push_back(CommandService::GetKey(request));
        });
        // Starts the queue's tick on the scheduler, so the Timer pointer must already be set.
        m_Queue.InitData();
    }
    // Runs before the fixture's members are destroyed, so no global pointer is left aimed at them.
    void TearDown() override { GameEntryBase::ResetProcessState(); }
    // Moves the scheduler only; requests do not age unless m_Clock is advanced as well. The
    // second, unscaled delta stays the same, so Tick(0) is a frame in which real time passes but
    // game time stands still.
    void Tick(float gameDelta = CommandService::TickSeconds) { m_Timers.Tick(gameDelta, CommandService::TickSeconds); }

    test::FakeClock m_Clock;
    appfw::EventComponent m_Events;
    appfw::WebRequestComponent m_Web{m_Events};
    timer::TimerScheduler m_Timers;
    test::RecordingDelegate m_Delegate;
    CommandService m_Queue;
    std::vector<std::string> m_Sent;
};

TEST_F(CommandQueueTest, KeysCarryTheSequenceNumberExceptForTimeAndIndexZero) {
    NetData login("login", std::nullopt, nullptr, false, true, true);
    NetData time("time", std::nullopt, nullptr, false, true, true);
    NetData next("login", std::nullopt, nullptr, false, true, true);
    // Two apart because the time request made in between also took a number, although its key does
    // not show it.
    EXPECT_EQ(next.Index, login.Index + 2);
    EXPECT_EQ(CommandService::GetKey(login), "login_" + std::to_string(login.Index));
    EXPECT_EQ(CommandService::GetKey(time), "time");
    // The key is worked out from the current Index, so changing it after registration would change
    // the key a request is found under.
    login.Index = 0;
    EXPECT_EQ(CommandService::GetKey(login), "login");
}

TEST_F(CommandQueueTest, ARequestIsSentAgainOnlyFiveSecondsAfterItsLastSend) {
    test::Outcome outcome;
    const auto request = test::TrackedRequest("login", outcome);
    m_Queue.AddCommand(request);
    m_Queue.AddCommand(request);
    // Exactly 5000 ms still counts as a duplicate; the limit has to be exceeded.
    m_Clock.Advance(5000ms);
    m_Queue.AddCommand(request);
    EXPECT_EQ(m_Sent.size(), 1u);
    m_Clock.Advance(1ms);  // 5001 ms since the send
    m_Queue.AddCommand(request);
    EXPECT_EQ(m_Sent.size(), 2u);
    EXPECT_EQ(m_Queue.Count(), 1);  // the registration was replaced, not doubled
}

TEST_F(CommandQueueTest, TimeRequestsShareOneKeyAndASyncCallerMakesThePendingOneSync) {
    // The fifth argument is Asyn, true here and false in the second request. Both have the key
    // "time" despite different sequence numbers, so the second is taken as a duplicate and not
    // sent, but its wish to be synchronous passes to the one already pending.
    const auto first = std::make_shared<NetData>("time", std::nullopt, nullptr, false, true, true);
    const auto second = std::make_shared<NetData>("time", std::nullopt, nullptr, false, false, true);
    m_Queue.AddCommand(first);
    m_Queue.AddCommand(second);
    EXPECT_EQ(m_Sent, std::vector<std::string>{"time"});
    EXPECT_FALSE(first->Asyn);
}

TEST_F(CommandQueueTest, QueuedUnsentAndSocketRequests) {
    RecordingSocket socket;
    QKSocketInterface::Install(&socket);
    // The fourth argument marks this request as queued: it is neither sent nor registered.
    const auto queued = std::make_shared<NetData>("queued", std::nullopt, nullptr, true, true, true);
    const auto parked = std::make_shared<NetData>("parked", std::nullopt, nullptr, false, true, true);
    // With this status the request is registered but not handed to the sender.
    parked->RequestStatus = ERequestStatus::RS_NONE;
    const auto socketRequest = std::make_shared<NetData>("socket", std::nullopt, nullptr, false, true, true);
    socketRequest->RequestConnectType = ERequestConnectType::RCT_WSocket;
    // The socket request is added twice on purpose. It goes out both times because it is not
    // registered, so the duplicate rule has nothing to find.
    for (const auto& request : {queued, parked, socketRequest, socketRequest}) m_Queue.AddCommand(request);
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(socket.Sent, (std::vector<std::string>{"socket", "socket"}));
    EXPECT_EQ(m_Queue.Count(), 1);  // only the unsent one is registered
    m_Clock.Advance(60s);
    Tick();
    EXPECT_EQ(m_Queue.Count(), 1);  // RS_NONE never times out
}

// Dropped means that the reply is used up without any callback and the request stays registered,
// still waiting for its real answer.
enum class Expect { Success, Failure, Dropped };

// The reply text with "{C}" replaced by the request's command and "{I}" by its sequence number.
std::string Fill(std::string text, const NetData& request) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{C}", request.Command},
                                      std::pair<std::string, std::string>{"{I}", std::to_string(request.Index)}}) {
        // The search resumes where the value was just put in, so a value containing its own mark
        // would loop forever; command names and digits do not contain one.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

TEST_F(CommandQueueTest, RepliesAreMatchedByCommandAndSequenceNumber) {
    // A missing mError counts as 0, and a whole number is accepted as text or float too. 0.5 and
    // 2^32 need their own error code because cutting either down to an int would give 0 and turn a
    // failure into a success. "{I}0" adds a digit, so sequence number 12 would become 120 and
    // match nothing.
    const struct {
        const char* Name;
        const char* Reply;
        Expect Result;
        int ErrorCode;
    } cases[] = {
        {"mError 0", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":0,"gold":5}}})",
         Expect::Success, 0},
        {"no mError", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"gold":5}}})", Expect::Success,
         0},
        {"server error", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":3}}})",
         Expect::Failure, 3},
        {"error as text", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":"12"}}})",
         Expect::Failure, 12},
        {"error not a number", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":"x"}}})",
         Expect::Failure, CommandService::UnreadableErrorCode},
        {"error null", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":null}}})",
         Expect::Failure, CommandService::UnreadableErrorCode},
        {"error a fraction", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":0.5}}})",
         Expect::Failure, CommandService::UnreadableErrorCode},
        {"error past int, 2^32", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":4294967296}}})",
         Expect::Failure, CommandService::UnreadableErrorCode},
        {"error whole float", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":{"mError":2.0}}})",
         Expect::Failure, 2},
        {"number stamp", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":{I},"mData":{}}})", Expect::Success, 0},
        {"wrong sequence", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}0","mData":{}}})", Expect::Dropped, 0},
        {"wrong command", R"({"responseMsg":{"mCommand":"other","mTimestamp":"{I}","mData":{}}})", Expect::Dropped, 0},
        {"no stamp", R"({"responseMsg":{"mCommand":"{C}","mData":{}}})", Expect::Dropped, 0},
        {"array", R"({"responseMsg":[1,2]})", Expect::Dropped, 0},
        {"not JSON", R"({"responseMsg":)", Expect::Dropped, 0},
        {"no mData", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}"}})", Expect::Dropped, 0},
        {"mData array", R"({"responseMsg":{"mCommand":"{C}","mTimestamp":"{I}","mData":[]}})", Expect::Dropped, 0},
        {"empty", "", Expect::Dropped, 0},
    };
    // Created outside the loop, so the count at the end covers the errors of the whole table.
    test::LogRecorder log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The delegate is shared by all cases and would otherwise still hold the previous one's
        // entries.
        m_Delegate.Executed.clear();
        m_Delegate.Errors.clear();
        test::Outcome outcome;
        const auto request = test::TrackedRequest("login", outcome);
        m_Queue.AddCommand(request);
        // This only stores the text; matching and callbacks happen in the tick that follows.
        m_Queue.AddExecuteCommand(Fill(c.Reply, *request));
        Tick();
        switch (c.Result) {
            case Expect::Success:
                EXPECT_EQ(outcome.Calls, 1);
                EXPECT_EQ(outcome.Status, CallBackStatus::CALL_SUCCESS);
                ASSERT_EQ(m_Delegate.Executed.size(), 1u);
                // Skips the six characters of "login " in front of the recorded text.
                EXPECT_EQ(outcome.Response, m_Delegate.Executed[0].substr(6));  // the handler's text reached the caller
                break;
            case Expect::Failure:
                EXPECT_EQ(outcome.Calls, 1);
                EXPECT_EQ(outcome.Status, CallBackStatus::CALL_FALIED);
                EXPECT_EQ(outcome.ErrorCode, c.ErrorCode);
                EXPECT_EQ(m_Delegate.Errors, std::vector<std::string>{"login " + std::to_string(c.ErrorCode)});
                // A reply with an error goes to the error side of the delegate, and the command's
                // normal handler does not run.
                EXPECT_TRUE(m_Delegate.Executed.empty());
                break;
            case Expect::Dropped:
                EXPECT_EQ(outcome.Calls, 0);
                EXPECT_EQ(m_Queue.Count(), 1);
                // Taken out by hand, since the dropped reply left it pending; the count of 0 below
                // then holds for each kind of result.
                m_Queue.RemoveCommand(*request);
                break;
        }
        EXPECT_EQ(m_Queue.Count(), 0);
    }
    EXPECT_EQ(m_Delegate.Executed.size(), 0u);
    EXPECT_GE(log.Count(engine::LogType::Error), 4);  // bad mError, not JSON, no mData, mData array
}

TEST_F(CommandQueueTest, HandlerTextKeepsTheServersMemberOrder) {
    test::Outcome outcome;
    const auto request = test::TrackedRequest("login", outcome);
    m_Queue.AddCommand(request);
    // Names out of alphabetical order on purpose: a JSON object that sorts its members would put
    // "alpha" first. The escaped quote must also come through still escaped.
    m_Queue.AddExecuteCommand(test::ReplyText(*request, R"({"zeta":1,"alpha":"a\"b"})"));
    Tick();
    EXPECT_EQ(outcome.Response, R"({"zeta":1,"alpha":"a\"b"})");
}

TEST_F(CommandQueueTest, TimeOutsFailOnePerTickWithMinus404AndLateRepliesAreDropped) {
    // Sized in advance, because the requests keep referring to their outcomes and a growing vector
    // would move them.
    std::vector<test::Outcome> outcomes(3);
    std::vector<std::shared_ptr<NetData>> requests;
    for (test::Outcome& outcome : outcomes) {
        requests.push_back(test::TrackedRequest("slow", outcome));
        m_Queue.AddCommand(requests.back());
    }
    m_Clock.Advance(2000ms);
    Tick();
    EXPECT_EQ(outcomes[0].Calls, 0);  // not past the time-out yet
    m_Clock.Advance(1ms);
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        // After tick 0 only the first request has failed, after tick 1 the first two: one per
        // tick, in the order they were added, although all three are overdue at once.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(outcomes[static_cast<std::size_t>(i)].Calls, i <= tick ? 1 : 0) << tick;
    }
    for (const test::Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.Status, CallBackStatus::CALL_FALIED);
        EXPECT_EQ(outcome.ErrorCode, CommandService::TimeoutErrorCode);
    }
    // The time-out removed the request from the queue, so this correct reply finds no match and
    // the caller is not called a second time.
    m_Queue.AddExecuteCommand(test::ReplyText(*requests[0], "{}"));
    Tick();
    EXPECT_EQ(outcomes[0].Calls, 1);
    EXPECT_EQ(m_Delegate.Errors.size(), 3u);
}

TEST_F(CommandQueueTest, TheTickOutlivesOtherOwnersCancelsAndStopsWithGameTime) {
    test::Outcome outcome;
    const auto request = test::TrackedRequest("login", outcome);
    m_Queue.AddCommand(request);
    m_Queue.AddExecuteCommand(test::ReplyText(*request, "{}"));
    // This token owns none of the queue's timers, so cancelling it must leave the tick alone.
    const timer::TimerOwnerToken battle;
    m_Timers.CancelOwner(battle);  // a battle's teardown
    m_Timers.CancelOwner({});      // no owner names nothing
    Tick(0.0f);                // time scale 0
    // The reply is held over, not lost, while game time stands still; the next normal tick
    // delivers it.
    EXPECT_EQ(outcome.Calls, 0);
    Tick();
    EXPECT_EQ(outcome.Calls, 1);
}

TEST_F(CommandQueueTest, AFailingCallbackIsLoggedAndItsReplyNotDeliveredAgain) {
    int calls = 0;
    const auto throwing = std::make_shared<NetData>(
        "boom", std::nullopt, [&](CallBackStatus, NetData&) { ++calls, throw std::runtime_error("broken"); }, false,
        true, true);
    test::Outcome later;
    const auto next = test::TrackedRequest("next", later);
    m_Queue.AddCommand(throwing);
    m_Queue.AddCommand(next);
    // The failing request's reply comes first, so the other one stands behind it when the
    // exception is thrown.
    m_Queue.AddExecuteCommand(test::ReplyText(*throwing, "{}"));
    m_Queue.AddExecuteCommand(test::ReplyText(*next, "{}"));
    test::LogRecorder log;
    Tick();
    // A second tick shows that the reply was used up despite the exception; if it were removed
    // only after a successful callback, calls would reach 2. It also leaves time for the reply
    // behind it.
    Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later.Calls, 1);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "broken"));
}

TEST_F(CommandQueueTest, RepliesAddedByACallbackAreMatchedInTheSameTick) {
    test::Outcome second;
    const auto secondRequest = test::TrackedRequest("second", second);
    const auto first = std::make_shared<NetData>(
        "first", std::nullopt,
        [&](CallBackStatus, NetData&) { m_Queue.AddExecuteCommand(test::ReplyText(*secondRequest, "{}")); }, false,
        true, true);
    m_Queue.AddCommand(first);
    // Registered before the tick, since the reply added inside the callback needs a pending
    // request to match.
    m_Queue.AddCommand(secondRequest);
    m_Queue.AddExecuteCommand(test::ReplyText(*first, "{}"));
    // A single tick has to be enough, so the queue must go on until no reply is left and must
    // tolerate its list growing while a callback runs.
    Tick();
    EXPECT_EQ(second.Calls, 1);
}

// The queue keeps no pointer to its scheduler: once the registry has been reset it neither reaches
// the scheduler when it goes nor is reached by its own tick afterwards.
TEST(CommandQueueLifetime, TheTickDiesWithItsQueueAfterAResetOrWithout) {
    timer::TimerScheduler timers;
    GameEntryBase::Timer = &timers;
    auto queue = std::make_unique<CommandService>();
    queue->InitData();
    // Leaves a reply waiting, so a tick that still reached the destroyed queue would have work to
    // do there.
    queue->AddExecuteCommand(std::string(R"({"responseMsg":{"mCommand":"login","mData":{}}})"));
    // The reset comes before the queue goes, so the queue can no longer find the scheduler to
    // cancel its tick. The tick stays behind and has to notice by itself that its owner is gone.
    GameEntryBase::ResetProcessState();
    queue.reset();
    timers.Tick(1.0f, 1.0f);
    EXPECT_EQ(timers.RunningCount(), 0) << "the tick of a queue gone after a reset ends without calling back";

    GameEntryBase::Timer = &timers;
    queue = std::make_unique<CommandService>();
    queue->InitData();
    EXPECT_EQ(timers.RunningCount(), 1);
    // This time the Timer pointer is still set while the queue is destroyed.
    queue.reset();
    timers.Tick(1.0f, 1.0f);
    EXPECT_EQ(timers.RunningCount(), 0) << "the tick dies with its queue";
    // The scheduler is a local of this test, so the global pointer must be cleared before it goes
    // out of scope.
    GameEntryBase::Timer = nullptr;
}

}  // namespace
}  // namespace qk
