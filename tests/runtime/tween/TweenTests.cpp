// Value tweens: delay, loops, callbacks, kill and complete, replacement, clocks, target death,
// relative and "from" values, speed-based durations and checked handles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/runtime/tween/TweenTestSupport.h"

namespace tween::test {
namespace {

using TweenTest = TweenFixture;

// Drives plain values through the manager with hand-made ticks, with no scene or frame loop
// involved. The tests mostly start a linear tween on the fixture's `value`, advance it with Run,
// and compare the value, the callback log and the handle's state at chosen times. Durations and
// sample times are multiples of the 0.25 s step, so many results can be compared exactly. Tests
// that loop over cases share one manager and one `value`, so a case must leave no running tween
// behind for the next.
TEST_F(TweenTest, DelayWaitsThenReadsStartValue) {
    value = 2.0f;
    const Tween tween = FloatTween(10.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("complete"));
    Run(0.25f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(setterCalls, 0);
    value = 4.0f;  // the start value is the one the target has when the delay ends
    Run(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_EQ(value, 4.0f);
    // Halfway from the 4 read at the end of the delay to 10 is 7; a start value read at creation,
    // 2, would give 6.
    Run(0.5f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(tween.IsValid());  // auto-killed
    EXPECT_EQ(manager.ActiveCount(), 0);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // Times must be multiples of kStep, because the test ticks until it reaches them and would
    // overshoot others.
    std::vector<std::pair<float, float>> samples;  // (time, value) in time order
    int stepCompletes;  // by the last sample
    bool complete;
};

TEST_F(TweenTest, LoopTiming) {
    const LoopCase cases[] = {
        {"restart", 2, LoopType::Restart, {{0.5f, 5.0f}, {1.25f, 2.5f}, {2.0f, 10.0f}}, 2, true},
        {"yoyo", 3, LoopType::Yoyo, {{0.5f, 5.0f}, {1.25f, 7.5f}, {2.0f, 0.0f}, {2.5f, 5.0f}, {3.0f, 10.0f}}, 3, true},
        {"yoyo even ends at start", 2, LoopType::Yoyo, {{1.5f, 5.0f}, {2.0f, 0.0f}}, 2, true},
        {"incremental", 2, LoopType::Incremental, {{1.25f, 12.5f}, {2.0f, 20.0f}}, 2, true},
        {"infinite restart", kInfiniteLoops, LoopType::Restart, {{0.5f, 5.0f}, {5.25f, 2.5f}}, 5, false},
        {"infinite yoyo", kInfiniteLoops, LoopType::Yoyo, {{1.5f, 5.0f}, {2.25f, 2.5f}}, 2, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int steps = 0;
        const Tween tween = FloatTween(10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        float time = 0.0f;
        for (const auto& [at, expected] : c.samples) {
            while (time < at) {
                manager.Tick(kStep, kStep);
                time += kStep;
            }
            EXPECT_FLOAT_EQ(value, expected) << "at " << at;
        }
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(tween.IsValid(), !c.complete);
        // Ends the endless cases. Their callback holds a reference to this iteration's `steps`,
        // and they would go on writing `value` during the next case.
        manager.KillAll();
    }
}

TEST_F(TweenTest, OneLongTickPlaysEveryLoopEnd) {
    int steps = 0;
    FloatTween(10.0f, 1.0f).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete(Note("complete"));
    // Seven seconds cover the three one-second loops and more. Each loop end must be reported
    // separately, and the four seconds left over must not start another loop.
    manager.Tick(7.0f, 7.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    struct Case {
        const char* name;
        int loops;
        KillMode mode;
        float expected;
        bool completes;
    };
    const Case cases[] = {
        {"stop", 1, KillMode::Stop, 2.5f, false},
        {"complete", 1, KillMode::Complete, 10.0f, true},
        {"complete an endless tween ends its loop", kInfiniteLoops, KillMode::Complete, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        const Tween tween = FloatTween(10.0f, 1.0f).SetLoops(c.loops).OnComplete(Note("complete"));
        Run(0.25f);
        EXPECT_TRUE(tween.Kill(c.mode));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(log.size(), c.completes ? 1u : 0u);
        EXPECT_FALSE(tween.IsValid());
        // A second kill finds nothing and says so by returning false.
        EXPECT_FALSE(tween.Kill());
        // Ticks on to show that the killed tween no longer writes the value.
        Run(0.5f);
        EXPECT_EQ(value, c.expected);
    }
}

TEST_F(TweenTest, KeptTweenCompletesPausesAndRestarts) {
    const Tween tween = FloatTween(10.0f, 1.0f).SetAutoKill(false);
    Run(0.5f);
    EXPECT_TRUE(tween.Pause());
    EXPECT_FALSE(tween.IsPlaying());
    // Paused time does not count: the value stays at 5, and the tween still needs its remaining
    // 0.5 s after Play.
    Run(0.5f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(tween.Play());
    Run(0.5f);
    EXPECT_EQ(value, 10.0f);
    // With auto-kill off the finished tween keeps its handle but is no longer active, which is
    // what makes Restart possible.
    EXPECT_TRUE(tween.IsValid());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    // Restart and Complete both write the value immediately, so no tick is needed before checking
    // it.
    EXPECT_TRUE(tween.Restart());
    EXPECT_EQ(value, 0.0f);  // back at the start value read the first time
    Run(0.25f);
    EXPECT_EQ(value, 2.5f);
    EXPECT_TRUE(tween.Complete());
    EXPECT_EQ(value, 10.0f);
}

// A looping tween sent back to its start, or killed and made again, plays all its loops from the
// beginning; the loops counted before and the callbacks of a killed tween leave nothing behind.
TEST_F(TweenTest, LoopingTweenPlaysAgainFromTheStart) {
    const struct {
        const char* name;
        int loops;
        bool killed;  // else restarted
    } cases[] = {
        {"restarted", 3, false},
        {"endless restarted", kInfiniteLoops, false},
        {"killed and made again", 3, true},
        {"endless killed and made again", kInfiniteLoops, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        const auto looping = [&](const std::string& name) {
            return FloatTween(10.0f, 1.0f).SetLoops(c.loops).OnStepComplete(Note(name + " step")).OnComplete(
                Note(name + " end"));
        };
        const Tween first = looping("first");
        // Goes a quarter into the second loop, so that one loop has already been counted and must
        // be forgotten.
        Run(1.25f);
        EXPECT_EQ(log, std::vector<std::string>{"first step"});
        log.clear();
        std::string playing = "first";
        if (c.killed) {
            EXPECT_TRUE(first.Kill());
            // The kill leaves the value where it stopped, and the new tween reads its start value
            // from there, so it is put back by hand.
            value = 0.0f;
            playing = "again";
            // The returned handle is dropped on purpose: the manager owns the tween, which runs on
            // without it.
            looping(playing);
            EXPECT_FALSE(first.IsValid()) << "the new tween may reuse the slot, never the handle";
        } else {
            EXPECT_TRUE(first.Restart());
        }
        EXPECT_EQ(value, 0.0f);
        Run(0.5f);
        EXPECT_EQ(value, 5.0f);
        // Makes 3 s since the fresh start, hence three steps for finite and endless tweens alike.
        // A surviving count would end the finite one after only two more.
        Run(2.5f);
        std::vector<std::string> expected(3, playing + " step");
        if (c.loops != kInfiniteLoops) expected.push_back(playing + " end");
        EXPECT_EQ(log, expected);
        manager.KillAll();
    }
}

TEST_F(TweenTest, ReplaceKillsOnlyTheSameTargetAndProperty) {
    constexpr TargetId kTarget = 7;
    const Tween first = FloatTween(10.0f, 1.0f).SetTarget(kTarget, 1);
    const Tween otherProperty = FloatTween(10.0f, 1.0f).SetTarget(kTarget, 2);
    const Tween otherTarget = FloatTween(10.0f, 1.0f).SetTarget(kTarget + 1, 1);
    const Tween kept = FloatTween(10.0f, 1.0f).SetTarget(kTarget, 1);  // no Replace: both run
    EXPECT_TRUE(first.IsValid());
    // Kills both tweens on target 7, property 1, not just the latest one.
    const Tween second = FloatTween(-10.0f, 1.0f).SetTarget(kTarget, 1).Replace();
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(kept.IsValid());
    EXPECT_TRUE(otherProperty.IsValid());
    EXPECT_TRUE(otherTarget.IsValid());
    EXPECT_TRUE(second.IsValid());
    // Three tweens are left. Two of them, `otherProperty` and `second`, are on target 7, which
    // leaves only `otherTarget`.
    EXPECT_EQ(manager.KillAll(kTarget), 2);
    EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTest, GameClockFreezesAtTimeScaleZeroRealClockRuns) {
    float game = 0.0f;
    float real = 0.0f;
    manager.To<float>([&] { return game; }, [&](float v) { game = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    manager.To<float>([&] { return real; }, [&](float v) { real = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetClock(TweenClock::Real);
    // The first argument advances game time, the second real time.
    manager.Tick(0.0f, 0.5f);  // what a frame passes while the time scale is 0
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 5.0f);
    manager.Tick(0.25f, 0.25f);
    EXPECT_EQ(game, 2.5f);
    EXPECT_EQ(real, 7.5f);
}

TEST_F(TweenTest, DeadTargetStopsTweenWithoutTouchingIt) {
    bool alive = true;
    const Tween tween = FloatTween(10.0f, 1.0f).SetLink([&] { return alive; }).OnComplete(Note("complete"));
    Run(0.25f);
    // Counting setter calls also catches a write that would leave the value unchanged.
    const int calls = setterCalls;
    alive = false;
    // Longer than the 0.75 s the tween had left, so a missed link check would show up as a
    // completion in the log.
    Run(1.0f);
    EXPECT_EQ(setterCalls, calls);
    EXPECT_FALSE(tween.IsValid());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, RelativeAndFromValues) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        Tween (*configure)(Tween);
        float end;         // as given to the tween
        float atCreation;  // the value right after the tween is made
        float half;
        float final;
    };
    const Case cases[] = {
        {"by an amount", [](Tween t) { return t.SetRelative(); }, 3.0f, 2.0f, 3.5f, 5.0f},
        {"from a value", [](Tween t) { return t.From(8.0f); }, 9.0f, 8.0f, 8.5f, 9.0f},
        {"from the end value", [](Tween t) { return t.From(); }, 3.0f, 3.0f, 2.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2.0f;
        c.configure(FloatTween(c.end, 1.0f));
        EXPECT_EQ(value, c.atCreation);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, c.half);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, c.final);
    }
}

TEST_F(TweenTest, VectorAndColorLanes) {
    engine::Vector3 position{1.0f, 2.0f, 3.0f};
    engine::Color colour = engine::Color::White();
    manager.To<engine::Vector3>([&] { return position; }, [&](engine::Vector3 v) { position = v; },
                                engine::Vector3{2.0f, -2.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetRelative();
    manager.To<engine::Color>([&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color::Clear(), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(position, (engine::Vector3{2.0f, 1.0f, 3.0f}));
    EXPECT_EQ(colour, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    Run(0.5f);
    EXPECT_EQ(position, (engine::Vector3{3.0f, 0.0f, 3.0f}));
    EXPECT_EQ(colour, engine::Color::Clear());
}

TEST_F(TweenTest, SpeedBasedCustomEaseAndShortestRotation) {
    const Tween bySpeed = FloatTween(5.0f, 10.0f).SetSpeedBased();  // 10 units/s over 5 units
    // The duration depends on the distance, so it is checked once the tween has started and read
    // its start value: 5 units at 10 per second take 0.5 s.
    Run(0.25f);
    EXPECT_EQ(bySpeed.Duration(), 0.5f);
    EXPECT_EQ(value, 2.5f);
    Run(0.25f);
    EXPECT_FALSE(bySpeed.IsValid());

    value = 0.0f;
    // Half the time gives 0.5 * 0.5 = 0.25 of the way, hence 2.5.
    FloatTween(10.0f, 1.0f).SetEase([](float t) { return t * t; });
    Run(0.5f);
    EXPECT_EQ(value, 2.5f);
    // This tween is only half done and would fight the next one over `value`.
    manager.KillAll();

    value = 350.0f;
    // The plain difference is -340, so the short way is +20. The value is not wrapped, which is
    // why it ends at 370 rather than 10.
    FloatTween(10.0f, 1.0f).SetShortestRotation();
    Run(0.5f);
    EXPECT_EQ(value, 360.0f);  // through 360, not back down through 180
    Run(0.5f);
    EXPECT_EQ(value, 370.0f);  // 10 degrees, one turn on
}

TEST_F(TweenTest, CallbacksThatKillAndCreateTakeEffectSafely) {
    float other = 0.0f;
    // Declared ahead of the callback that assigns it, which captures it by reference.
    Tween later;
    const Tween victim = FloatTween(10.0f, 2.0f);
    FloatTween(10.0f, 0.25f).OnComplete([&] {
        victim.Kill();
        later = manager.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f);
    });
    // Killing itself from OnUpdate ends it before its completion callback.
    Tween self;
    // A duration of one step puts OnUpdate and the completion in the same tick, so the kill has to
    // take effect between the two.
    self = manager.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.25f)
               .OnUpdate([&] { self.Kill(); })
               .OnComplete(Note("self completed"));
    Run(0.25f);
    EXPECT_FALSE(victim.IsValid());
    EXPECT_FALSE(self.IsValid());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(later.IsValid());
    EXPECT_EQ(other, 0.0f);  // made during the tick: first advanced by the next one
    Run(0.25f);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheSlotsNextTween) {
    const Tween old = FloatTween(10.0f, 1.0f);
    old.Kill();
    const Tween reused = FloatTween(10.0f, 1.0f);
    // The ids must differ even if the new tween takes the old one's place; otherwise the stale
    // calls below would act on it.
    EXPECT_NE(old.Id(), reused.Id());
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(old.Pause());
    EXPECT_TRUE(reused.IsPlaying());
    // A default-made handle refers to no tween.
    EXPECT_FALSE(Tween().IsValid());
}

}  // namespace
}  // namespace tween::test
