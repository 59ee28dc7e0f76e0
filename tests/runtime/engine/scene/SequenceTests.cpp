// Step sequences: when each wait ends (game time, time scale 0, real time, frames, conditions),
// nesting, shared wait objects, and stopping (by handle, by deactivation, by destruction, by itself).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "SceneTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Adds nothing to its base: the tests need some component to start sequences on, and stopping is
// tied to this component and its object.
class Owner : public Behaviour<Owner> {};

// Writes into the log when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // The log must outlive every coroutine frame holding a guard. SceneTest declares its log
    // before the loop, so it is still there when the scene is torn down.
    CallLog* log;
    const char* label;
    // Copying a guard would log its label twice, so each body builds one in place as a local.
    ~FrameGuard() { log->push_back(std::string(label) + ".frameDestroyed"); }
};

// Awaits a copy of `wait` `count` times, writing down the frame (1-based) each wait ended in.
template <class Wait>
Sequence Marks(std::vector<std::int64_t>& frames, Wait wait, int count) {
    // The wait is a by-value parameter and so lives in the coroutine frame, but the frames vector
    // is only referenced and must outlive the sequence.
    for (int i = 0; i < count; ++i) {
        co_await wait;
        frames.push_back(Time::FrameCount());
    }
}

// Gives each test an active object with one component to start sequences on. Both pointers are
// plain, so a test that destroys the object must not use them once the frame has ended.
class SequenceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        object = &scene.CreateGameObject("Owner");
        owner = &object->AddComponent<Owner>();
    }

    GameObject* object = nullptr;
    Owner* owner = nullptr;
};

// Each case starts its sequence with the frame count at 1. At 1/60 s a step, 0.25 s is 15 steps,
// so waits end in frames 16 and 31; at time scale 0.5 it takes 30 steps, hence 31.
TEST_F(SequenceTest, WaitsEndOnTheFrameTheirClockReaches) {
    struct Case {
        const char* name;
        float timeScale;
        // A factory rather than a ready sequence, because each sequence has to be tied to the
        // vector of its own run.
        std::function<Sequence(std::vector<std::int64_t>&)> make;
        std::vector<std::int64_t> frames;  // after 40 frames
    };
    const Case cases[] = {
        {"next frame", 1, [](auto& f) { return Marks(f, NextFrame(), 3); }, {2, 3, 4}},
        {"game seconds", 1, [](auto& f) { return Marks(f, WaitSeconds(0.25f), 2); }, {16, 31}},
        {"game seconds, time scale 0.5", 0.5f, [](auto& f) { return Marks(f, WaitSeconds(0.25f), 1); }, {31}},
        {"game seconds, time scale 0", 0, [](auto& f) { return Marks(f, WaitSeconds(0.25f), 1); }, {}},
        {"zero seconds still waits a frame", 1, [](auto& f) { return Marks(f, WaitSeconds(0), 1); }, {2}},
        {"real seconds, time scale 0", 0, [](auto& f) { return Marks(f, WaitSecondsRealtime(0.25f), 2); }, {16, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop is shared by all cases, so the clock is reset to count frames from 0 again and
        // to drop the previous case's time scale.
        Time::Reset();
        Time::SetFixedStep(kStep);
        Time::SetTimeScale(c.timeScale);
        std::vector<std::int64_t> frames;
        Frames(1);  // started during frame 1
        owner->StartSequence(c.make(frames));
        Frames(39);
        EXPECT_EQ(frames, c.frames);
        // With time scale 0 the game-time wait is still pending here, and its coroutine refers to
        // the local vector that is about to go away.
        owner->StopAllSequences();
    }
}

// Starts two sequences from inside the Update stage of frame 1. Even the zero-second wait, whose
// time is already up, must hold until frame 2.
TEST_F(SequenceTest, StartedEarlierInAFrameNeverResumesInThatFramesStage) {
    std::vector<std::int64_t> frames, zeroSeconds;
    bool started = false;
    loop.Stage(FrameStage::Update).Subscribe([&] {
        // The subscriber runs every frame, so the flag limits it to a single start.
        if (started) return;
        started = true;
        owner->StartSequence(Marks(frames, NextFrame(), 1));
        owner->StartSequence(Marks(zeroSeconds, WaitSeconds(0), 1));
    });
    Frames(1);
    EXPECT_TRUE(frames.empty() && zeroSeconds.empty());
    Frames(1);
    EXPECT_THAT(frames, ElementsAre(2));
    EXPECT_THAT(zeroSeconds, ElementsAre(2));
}

TEST_F(SequenceTest, ConditionsAreCheckedOncePerFrame) {
    int value = 0;
    std::vector<std::int64_t> frames;
    // A lambda coroutine reads its captures through the closure object, not from its own frame, so
    // the closure has to stay alive as long as the sequence runs.
    auto body = [&]() -> Sequence {
        co_await Until([&] { return value >= 3; });
        frames.push_back(Time::FrameCount());
        co_await While([&] { return value >= 3; });  // holds: waits until it does not
        frames.push_back(Time::FrameCount());
        co_await Until([] { return true; });  // already holds: no wait at all
        frames.push_back(Time::FrameCount());
    };
    loop.Stage(FrameStage::Update).Subscribe([&] { ++value; });  // 1 in frame 1, 2 in frame 2, ...
    owner->StartSequence(body());
    Frames(3);
    EXPECT_THAT(frames, ElementsAre(3));
    // The subscriber raises this to -99 in frame 4, which ends the While wait. The last Until does
    // not suspend, so frame 4 is recorded twice.
    value = -100;
    Frames(1);
    EXPECT_THAT(frames, ElementsAre(3, 4, 4));
}

// Started before any frame has run. In frame 1 child a ends and b begins without a frame in
// between; in frame 2 b and the parent end together.
TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [&](const char* name) -> Sequence {
        log.push_back(std::string(name) + ".begin");
        co_await NextFrame();
        log.push_back(std::string(name) + ".end@" + std::to_string(Time::FrameCount()));
    };
    auto parent = [&]() -> Sequence {
        log.push_back("parent.begin");
        co_await child("a");
        co_await child("b");
        log.push_back("parent.end@" + std::to_string(Time::FrameCount()));
    };
    const SequenceHandle handle = owner->StartSequence(parent());
    EXPECT_THAT(log, ElementsAre("parent.begin", "a.begin"));  // ran at once, up to the first wait
    Frames(3);
    EXPECT_THAT(log, ElementsAre("parent.begin", "a.begin", "a.end@1", "b.begin", "b.end@2", "parent.end@2"));
    EXPECT_FALSE(handle.IsRunning());
    // Stopping a sequence that has already finished reports false.
    EXPECT_FALSE(handle.Stop());
}

// The 0.5 s wait is 30 steps, counted from each await and not from the shared object: the first
// sequence ends its waits in 30 and 60, the second, started after frame 15, in 45.
TEST_F(SequenceTest, SharedWaitObjectServesSeveralSequences) {
    const WaitForSeconds shared{0.5f};
    std::vector<std::int64_t> first, second;
    auto marks = [&shared](std::vector<std::int64_t>& frames, int count) -> Sequence {
        for (int i = 0; i < count; ++i) {
            co_await shared;
            frames.push_back(Time::FrameCount());
        }
    };
    owner->StartSequence(marks(first, 2));
    Frames(15);
    owner->StartSequence(marks(second, 1));
    Frames(60);
    EXPECT_THAT(first, ElementsAre(30, 60));
    EXPECT_THAT(second, ElementsAre(45));
}

// Every way of stopping must destroy both nested frames at once, inner before outer. The log is
// checked right after the stop, with no frame run in between, even where Destroy frees its target
// only at the end of the frame.
TEST_F(SequenceTest, StopsDestroyTheFramesCleanly) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Owner&, SequenceHandle)> stop;
    };
    const Case cases[] = {
        {"by handle", [](GameObject&, Owner&, SequenceHandle h) { EXPECT_TRUE(h.Stop()); }},
        {"all of the owner", [](GameObject&, Owner& o, SequenceHandle) { o.StopAllSequences(); }},
        {"owner deactivated", [](GameObject& g, Owner&, SequenceHandle) { g.SetActive(false); }},
        {"parent deactivated",
         [](GameObject& g, Owner&, SequenceHandle) { g.transform().Parent()->gameObject().SetActive(false); }},
        {"owner component destroyed", [](GameObject&, Owner& o, SequenceHandle) { Destroy(o); }},
        {"owner object destroyed", [](GameObject& g, Owner&, SequenceHandle) { Destroy(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject& parent = scene.CreateGameObject("Parent");
        GameObject& child = scene.CreateGameObject("Child", &parent.transform());
        Owner& o = child.AddComponent<Owner>();
        auto body = [this]() -> Sequence {
            FrameGuard guard{&log, "inner"};
            for (;;) {
                co_await NextFrame();
                log.push_back("step");
            }
        };
        // Refers to the body closure, which is local to this iteration, so the sequence must be
        // over before the iteration ends.
        auto outer = [&]() -> Sequence {
            FrameGuard guard{&log, "outer"};
            co_await body();
        };
        const SequenceHandle handle = o.StartSequence(outer());
        Frames(2);
        EXPECT_THAT(log, ElementsAre("step", "step"));
        c.stop(child, o, handle);
        EXPECT_THAT(log, ElementsAre("step", "step", "inner.frameDestroyed", "outer.frameDestroyed"));
        EXPECT_FALSE(handle.IsRunning());
        // In the last case the child is freed during the next frames, so a checked reference is
        // needed to tell whether it can still be reactivated.
        const Ref<GameObject> childRef = child;
        Frames(2);
        EXPECT_EQ(log.size(), 4u);  // no further steps, also after reactivation
        // Undoes the case that deactivated the parent; a stopped sequence must not resume when its
        // object becomes active again.
        parent.SetActive(true);
        if (childRef) childRef->SetActive(true);
        Frames(1);
        EXPECT_EQ(log.size(), 4u);
        Destroy(parent);
        Frames(1);
    }
    EXPECT_EQ(scene.RunningSequenceCount(), 0u);
}

// A running coroutine cannot be destroyed under its own feet, so a stop from within takes effect
// at its next co_await. Both sequences end this way in frame 1, and the further frames would
// expose a wrong resumption.
TEST_F(SequenceTest, SequenceMayStopItselfOrDestroyItsOwner) {
    SequenceHandle self;
    auto stopsItself = [&]() -> Sequence {
        FrameGuard guard{&log, "self"};
        co_await NextFrame();
        self.Stop();
        log.push_back("after stop");  // runs on until the next suspension
        co_await NextFrame();
        log.push_back("never");
    };
    auto destroysOwner = [&]() -> Sequence {
        FrameGuard guard{&log, "owner"};
        co_await NextFrame();
        Destroy(owner->gameObject());
        co_await NextFrame();
        log.push_back("never");
    };
    // The body runs up to its first wait inside StartSequence, before the handle is assigned; that
    // is why it waits a frame before using it.
    self = owner->StartSequence(stopsItself());
    owner->StartSequence(destroysOwner());
    Frames(3);
    EXPECT_THAT(log, ElementsAre("after stop", "self.frameDestroyed", "owner.frameDestroyed"));
}

// Here the stop comes from the condition while the scheduler is checking it, with the sequence
// itself suspended. The first frame only shows that an unarmed condition keeps waiting.
TEST_F(SequenceTest, ConditionMayDeactivateItsOwner) {
    bool armed = false;
    auto body = [&]() -> Sequence {
        FrameGuard guard{&log, "condition"};
        co_await Until([&] {
            if (armed) object->SetActive(false);
            return false;
        });
    };
    owner->StartSequence(body());
    Frames(1);
    armed = true;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("condition.frameDestroyed"));
    EXPECT_EQ(scene.RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, RefusedOnInactiveObjectAndStoppedByException) {
    ErrorCapture capture;
    object->SetActive(false);
    auto body = [&]() -> Sequence {
        log.push_back("ran");
        co_return;
    };
    // Calling the lambda only creates the coroutine; the empty log shows that a refused start
    // never runs any of its body.
    EXPECT_FALSE(owner->StartSequence(body()).IsValid());
    EXPECT_TRUE(log.empty());
    object->SetActive(true);

    auto throws = [&]() -> Sequence {
        FrameGuard guard{&log, "throws"};
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // Does not catch, so an exception from the nested sequence ends this one too and its last line
    // is not reached.
    auto outer = [&]() -> Sequence {
        co_await throws();
        log.push_back("never");
    };
    const SequenceHandle handle = owner->StartSequence(outer());
    Frames(2);
    EXPECT_THAT(log, ElementsAre("throws.frameDestroyed"));
    EXPECT_FALSE(handle.IsRunning());
    // One error comes from the refused start and the second from the exception, whose text must be
    // in the message.
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_NE(capture.Errors()[1].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
