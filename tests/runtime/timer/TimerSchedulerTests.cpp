// Timer scheduler: game time against real time (time scale 0), repeat counts, cancel of one, of an
// owner's timers and of all, timers dying with their owner, complete-now, progress callbacks, and timers
// started or cancelled by callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/timer/TimerScheduler.h"
#include "tests/support/LogRecorder.h"

namespace timer {
namespace {

// Drives a scheduler by hand with chosen deltas, so no wall clock is involved and results repeat.
// A tick takes a game delta and a real delta, and a timer advances by the one its clock selects.
// Many callbacks append a word to a shared trace, which then shows both what fired and in which
// order. Handles are queried after a timer has fired, been cancelled or lost its owner, to check
// that they have gone dead.
constexpr float kStep = 1.0f / 60.0f;

class TimerSchedulerTest : public ::testing::Test {
protected:
    // The text is copied into the callback, since the argument is gone by the time a timer fires.
    // Words are followed by a space, so expected traces end in one.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { m_Trace += what + " "; };
    }
    void Steps(int count, float gameDelta = kStep, float realDelta = kStep) {
        for (int i = 0; i < count; ++i) m_Timers.Tick(gameDelta, realDelta);
    }
    TimerScheduler m_Timers;
    std::string m_Trace;
};

TEST_F(TimerSchedulerTest, GameTimersStandStillWhileTheGameIsPaused) {
    std::string updates;
    m_Timers.Start({.Duration = 1.0f, .OnComplete = Note("game"), .OnUpdate = [&](float) { updates += "g"; }});
    m_Timers.Once(1.0f, Note("real"), TimerClock::Real);
    // 59 of the 60 steps in a second: neither timer is due yet.
    Steps(59);
    EXPECT_EQ(m_Trace, "");
    // Real time passes its 60th step early in this run, while game time stays at 59/60 s.
    Steps(120, 0.0f, kStep);  // time scale 0
    EXPECT_EQ(m_Trace, "real ");
    EXPECT_EQ(updates.size(), 59u);  // no progress while paused
    Steps(1);                        // the 60th step of game time
    EXPECT_EQ(m_Trace, "real game ");
    EXPECT_EQ(m_Timers.RunningCount(), 0);
}

TEST_F(TimerSchedulerTest, RepeatCounts) {
    struct Case {
        const char* name;
        float interval;
        int repeatCount;
        std::vector<float> ticks;
        int fired;
        bool running;
    };
    // A timer can fire several times in one tick: with interval 1 and a tick of 3.5 it is due at
    // 1, 2 and 3, which leaves 2 of its 5 calls and keeps it running. The nonzero intervals and
    // their ticks are exact in binary floating point, so no call is lost to rounding.
    const Case cases[] = {
        {"once", 1.0f, 1, {0.5f, 0.5f, 5.0f}, 1, false},
        {"three times", 1.0f, 3, {1.0f, 1.0f, 1.0f, 1.0f}, 3, false},
        {"catches up within a long tick", 1.0f, 5, {3.5f}, 3, true},
        {"never more than its count", 1.0f, 2, {10.0f}, 2, false},
        {"forever", 0.5f, RepeatForever, {10.0f}, 20, true},
        {"zero interval: once per tick", 0.0f, RepeatForever, {0.1f, 0.1f, 0.1f}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        const TimerHandle handle = m_Timers.Repeat(c.interval, c.repeatCount, [&] { ++fired; });
        for (float delta : c.ticks) m_Timers.Tick(delta, delta);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(m_Timers.IsRunning(handle), c.running);
        // Some cases leave a live timer whose callback refers to this iteration's fired, so it
        // must go before the next pass.
        m_Timers.CancelAll();
    }
    support::LogRecorder log;
    // A count of 0 is refused with an invalid handle and an error; it does not mean forever.
    EXPECT_FALSE(m_Timers.Repeat(1.0f, 0, [] {}).IsValid());
    EXPECT_TRUE(log.HasError({"repeat count 0"}));
}

TEST_F(TimerSchedulerTest, CancelOneOwnerOrAll) {
    const TimerOwnerToken seven;
    const TimerOwnerToken eight;
    const TimerHandle a = m_Timers.Once(1.0f, Note("a"), TimerClock::Game, seven);
    m_Timers.Once(1.0f, Note("b"), TimerClock::Real, seven);
    const TimerHandle c = m_Timers.Once(1.0f, Note("c"), TimerClock::Game, eight);
    const TimerHandle d = m_Timers.Once(1.0f, Note("d"));
    EXPECT_TRUE(m_Timers.Cancel(d));
    EXPECT_FALSE(m_Timers.Cancel(d));
    const TimerHandle reused = m_Timers.Once(1.0f, Note("e"));  // takes d's slot
    // The index is the same, yet d stays dead below, so a handle has to carry more than its index
    // to tell two users of one slot apart.
    EXPECT_EQ(reused.Index, d.Index);
    EXPECT_FALSE(m_Timers.Cancel(d));  // the stale handle does not reach the new timer
    // Counts both a and b, though they run on different clocks.
    EXPECT_EQ(m_Timers.CancelOwner(seven), 2);
    EXPECT_FALSE(m_Timers.IsRunning(a));
    // An empty owner matches nothing; e runs without an owner and must survive this call.
    EXPECT_EQ(m_Timers.CancelOwner({}), 0);
    Steps(60);
    EXPECT_EQ(m_Trace, "c e ");

    m_Timers.Once(1.0f, Note("f"));
    m_Timers.Repeat(0.5f, RepeatForever, Note("g"), TimerClock::Real);
    m_Timers.CancelAll();
    Steps(120);
    EXPECT_EQ(m_Trace, "c e ");
    EXPECT_FALSE(m_Timers.IsRunning(c));
    EXPECT_EQ(m_Timers.RunningCount(), 0);
}

// Each way a timer can call back, with its owner freed first: from outside between ticks, or by a
// callback earlier in the same tick.
TEST_F(TimerSchedulerTest, ATimerNeverCallsIntoAFreedOwner) {
    struct Case {
        const char* name;
        TimerDesc desc;
        bool withProgress;
        bool freedByAnEarlierCallback;
    };
    const Case cases[] = {
        {"once", {.Duration = 1.0f}, false, false},
        {"repeat", {.Duration = 0.5f, .RepeatCount = RepeatForever, .Clock = TimerClock::Real}, false, false},
        {"zero-period repeat", {.RepeatCount = RepeatForever}, false, false},
        {"progress", {.Duration = 1.0f}, true, false},
        {"once, same tick", {.Duration = 1.0f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<TimerOwnerToken>();
        int calls = 0;
        TimerDesc desc = c.desc;
        desc.Owner = *owner;
        desc.OnComplete = [&] { ++calls; };
        if (c.withProgress) desc.OnUpdate = [&](float) { ++calls; };
        // Started before the timer under test and due at the same moment. Equal due times fire in
        // start order, so the owner is gone just before the tested timer's turn.
        if (c.freedByAnEarlierCallback) m_Timers.Once(1.0f, [&] { owner.reset(); });
        const TimerHandle handle = m_Timers.Start(std::move(desc));
        ASSERT_TRUE(m_Timers.IsRunning(handle));
        if (!c.freedByAnEarlierCallback) owner.reset();
        // An owner freed from outside makes the handle dead at once, with no tick needed. In the
        // same-tick case the owner is still alive here.
        EXPECT_EQ(m_Timers.IsRunning(handle), c.freedByAnEarlierCallback);
        Steps(120);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(m_Timers.IsRunning(handle));
        EXPECT_FALSE(m_Timers.Complete(handle));
        EXPECT_EQ(m_Timers.RunningCount(), 0) << "the slot is given back once the timer comes due";
    }
    auto owner = std::make_unique<TimerOwnerToken>();
    int calls = 0;
    const TimerHandle completed = m_Timers.Once(5.0f, [&] { ++calls; }, TimerClock::Game, *owner);
    owner.reset();
    EXPECT_FALSE(m_Timers.Complete(completed));
    EXPECT_FALSE(m_Timers.Cancel(completed));
    EXPECT_EQ(calls, 0);
    // The count is already 0, although the 5 seconds are not up and no tick has run since the
    // timer was started.
    EXPECT_EQ(m_Timers.RunningCount(), 0);
}

TEST_F(TimerSchedulerTest, CompleteRunsTheEndActionAtOnce) {
    // Starts as true so that the check below also proves the callback ran and wrote to it.
    bool runningInside = true;
    TimerHandle power;
    // The callback captures power by reference because the handle is assigned only after Once
    // returns; by the time it runs, the value is there.
    power = m_Timers.Once(8.0f, [&] {
        m_Trace += "end ";
        runningInside = m_Timers.IsRunning(power);
    });
    const TimerHandle tick = m_Timers.Repeat(1.0f, RepeatForever, Note("tick"));
    Steps(30);
    EXPECT_TRUE(m_Timers.Complete(power));
    EXPECT_FALSE(runningInside);
    EXPECT_FALSE(m_Timers.Complete(power));
    EXPECT_TRUE(m_Timers.Complete(tick));  // a repeating timer ends after one more call
    // Ten seconds, past the 8 s end of power and ten periods of tick: completed timers must not
    // fire a second time.
    Steps(600);
    EXPECT_EQ(m_Trace, "end tick ");
}

TEST_F(TimerSchedulerTest, ProgressQueries) {
    std::vector<float> seen;
    // OnUpdate receives the total elapsed time, not the delta: ticks of 1 and 2.5 report 1 and
    // then 3.5.
    const TimerHandle handle = m_Timers.Start({.Duration = 4.0f, .OnUpdate = [&](float elapsed) { seen.push_back(elapsed); }});
    m_Timers.Tick(1.0f, 1.0f);
    m_Timers.Tick(2.5f, 2.5f);
    EXPECT_FLOAT_EQ(m_Timers.Remaining(handle), 0.5f);
    EXPECT_FLOAT_EQ(m_Timers.Elapsed(handle), 3.5f);
    EXPECT_FLOAT_EQ(m_Timers.Duration(handle), 4.0f);
    m_Timers.Tick(3.0f, 3.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 3.5f, 4.0f}));  // capped at the duration on its last tick
    // Queries on a finished timer answer 0, so a zero Remaining does not tell whether the handle
    // is still live.
    EXPECT_FLOAT_EQ(m_Timers.Remaining(handle), 0.0f);
    EXPECT_FLOAT_EQ(m_Timers.Duration(handle), 0.0f);
}

TEST_F(TimerSchedulerTest, OrderWithinATick) {
    m_Timers.Once(0.5f, Note("real"), TimerClock::Real);
    m_Timers.Once(0.75f, Note("late"));
    m_Timers.Once(0.5f, Note("first"));
    m_Timers.Once(0.5f, Note("second"));
    // One tick covers all four. Game timers go by due time, with ties in start order, and real
    // timers follow, so "real" comes last although it was started first and is due at 0.5.
    m_Timers.Tick(1.0f, 1.0f);
    EXPECT_EQ(m_Trace, "first second late real ");
}

TEST_F(TimerSchedulerTest, CallbacksStartAndCancelTimers) {
    TimerHandle victim;
    TimerHandle self;
    m_Timers.Once(0.5f, [&] {
        m_Trace += "a ";
        m_Timers.Once(0.0f, Note("started-by-a"));  // waits for the next tick
        m_Timers.Cancel(victim);                     // due later in this same tick
    });
    victim = m_Timers.Once(0.75f, Note("victim"));
    // Due at 0.25, ahead of the others. Cancelling itself inside its own callback also drops the
    // calls it would have caught up on at 0.5, 0.75 and 1.
    self = m_Timers.Repeat(0.25f, RepeatForever, [&] {
        m_Trace += "self ";
        m_Timers.Cancel(self);
    });
    m_Timers.Tick(1.0f, 1.0f);
    EXPECT_EQ(m_Trace, "self a ");
    m_Timers.Tick(0.0f, 0.0f);
    EXPECT_EQ(m_Trace, "self a started-by-a ");
    EXPECT_EQ(m_Timers.RunningCount(), 0);
}

TEST_F(TimerSchedulerTest, CancelAllFromACallbackStopsTheRestOfTheTick) {
    m_Timers.Once(0.5f, [&] {
        m_Trace += "teardown ";
        m_Timers.CancelAll();
        // Its time counts from the next tick: the unused half second of the current one is not
        // credited, so it needs the full 0.5 of the second Tick.
        m_Timers.Once(0.5f, Note("after"));  // a new battle's timer survives the teardown
    });
    m_Timers.Once(0.5f, Note("reborn"));
    // Covers the real-time timers, which run after the game ones: the cancel has to reach them
    // within the same tick too.
    m_Timers.Once(0.5f, Note("revive"), TimerClock::Real);
    m_Timers.Tick(1.0f, 1.0f);
    EXPECT_EQ(m_Trace, "teardown ");
    m_Timers.Tick(0.5f, 0.5f);
    EXPECT_EQ(m_Trace, "teardown after ");
}

}  // namespace
}  // namespace timer
