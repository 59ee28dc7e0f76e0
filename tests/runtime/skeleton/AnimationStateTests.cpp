// The animation track: completions per pass, holding the last pose, queued entries, callbacks that
// change the track, the time scale, and errors for unknown names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/skeleton/AnimationState.h"
#include "tests/runtime/skeleton/SkeletonTestData.h"
#include "tests/support/LogRecorder.h"

namespace skeleton::test {
namespace {

// Steps one AnimationState through the shared face data and checks what it shows and which events
// it fires. Watch attaches handlers that append to log, Run advances the state, and the tests then
// compare the log, the current entry, its time and the pose. Steps and clip lengths are exact
// binary fractions, so ticks land precisely on a clip's end and times can be compared with plain
// equality.
class AnimationStateTest : public ::testing::Test {
protected:
    // Logs "<animation> complete" / "<animation> end" for the entry.
    TrackEntry Watch(TrackEntry entry) {
        const std::string name(state.AnimationName(entry));
        state.SetOnComplete(entry, [this, name](TrackEntry) { log.push_back(name + " complete"); });
        state.SetOnEnd(entry, [this, name](TrackEntry) { log.push_back(name + " end"); });
        return entry;
    }
    // Takes whole steps until the span is covered, so one that is not a multiple of step
    // overshoots: 0.3 s runs three ticks, 0.375 s.
    void Run(float seconds, float step = 0.125f) {
        for (float t = 0.0f; t < seconds; t += step) state.Update(step);
    }
    std::string_view ShownSprite() const { return state.Data()->SpriteName(state.Pose().sprite); }

    AnimationState state{FaceData()};
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, LoopCompletesEveryPassAndOneShotHoldsItsLastPose) {
    const TrackEntry idle = Watch(state.SetAnimation("NormalExpression", true));
    Run(2.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"NormalExpression complete", "NormalExpression complete"}));
    EXPECT_EQ(state.CompletedPasses(idle), 2);
    EXPECT_EQ(state.Pose().offset, (engine::Vector2{2.0f, 4.0f}));  // half-way through the third pass

    log.clear();
    // Replacing the idle ends it inside this call, before any tick. It is cut off in mid-pass, so
    // no third completion is logged.
    const TrackEntry eat = Watch(state.SetAnimation("Eat", false));
    EXPECT_EQ(log, std::vector<std::string>{"NormalExpression end"});
    EXPECT_FALSE(state.IsActive(idle));
    Run(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"NormalExpression end", "Eat complete"}));
    EXPECT_EQ(ShownSprite(), "eat_1");
    EXPECT_TRUE(state.IsActive(eat));
    EXPECT_EQ(state.Current(), eat);
}

TEST_F(AnimationStateTest, QueuedEntriesFollowThePassWithTheirDelay) {
    struct Case {
        const char* name;
        bool firstLoops;
        // Counted from the end of the pass the first entry is in: 0.5 + 0.25 hands over at 0.75 s.
        // A loop queued at 0.625 s is in its second pass, which ends at 1.0 s, hence two
        // completions.
        float delay;
        // This and the next two times count from the start of the first entry, so Run is given
        // their differences.
        float queuedAt;
        float beforeHandOver;  // the first entry still shows
        float afterHandOver;   // the queued one has just taken over
        std::vector<std::string> expected;
    };
    // "Eat" lasts 0.5 s.
    const Case cases[] = {
        {"after a one-shot", false, 0.0f, 0.125f, 0.375f, 0.5f, {"Eat complete", "Eat end"}},
        {"after a one-shot with a delay", false, 0.25f, 0.125f, 0.625f, 0.75f, {"Eat complete", "Eat end"}},
        {"after the current pass of a loop", true, 0.0f, 0.625f, 0.875f, 1.0f,
         {"Eat complete", "Eat complete", "Eat end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its chewing clip on the track. Clearing the track before the
        // log wipes whatever that clip's handlers may write.
        state.ClearTrack();
        log.clear();
        Watch(state.SetAnimation("Eat", c.firstLoops));
        Run(c.queuedAt);
        const TrackEntry chew = Watch(state.AddAnimation("Masticate", false, c.delay));
        Run(c.beforeHandOver - c.queuedAt);
        EXPECT_EQ(state.AnimationName(state.Current()), "Eat");
        Run(c.afterHandOver - c.beforeHandOver);
        EXPECT_EQ(state.Current(), chew);
        // The hand-over falls exactly on a tick, so the queued entry starts with no time carried
        // over.
        EXPECT_EQ(state.TrackTime(chew), 0.0f);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(AnimationStateTest, CompletionCallbackCanChainAnimations) {
    // The face's rule: eat, then chew, then idle again.
    const TrackEntry eat = state.SetAnimation("Eat", false);
    state.SetOnComplete(eat, [this](TrackEntry) {
        const TrackEntry chew = state.SetAnimation("Masticate", false);
        state.SetOnComplete(chew, [this](TrackEntry) { state.SetAnimation("NormalExpression", true); });
    });
    // A one-shot handler on the whole track, the way a reaction waits for "the next completion".
    int completions = 0;
    // Declared ahead of Subscribe because the handler captures it by reference and reads it later,
    // once the returned value has been stored.
    engine::SubscriptionToken token = 0;
    token = state.Completed().Subscribe([&](TrackEntry) {
        ++completions;
        state.Completed().Unsubscribe(token);
    });
    Run(0.5f);
    EXPECT_EQ(state.AnimationName(state.Current()), "Masticate");
    EXPECT_EQ(completions, 1);  // Eat's, although its own callback had already replaced it
    Run(0.25f);
    EXPECT_EQ(state.AnimationName(state.Current()), "NormalExpression");
    // Time for a full pass of the idle, whose completion must no longer reach the unsubscribed
    // handler.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationStateTest, TimeScaleAndUnknownNames) {
    const TrackEntry idle = state.SetAnimation("NormalExpression", true);
    state.SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(state.TrackTime(idle), 0.0f);
    // At double speed, 0.25 s of ticks moves the entry from its frozen 0 to 0.5 s.
    state.SetTimeScale(2.0f);
    Run(0.25f);
    EXPECT_EQ(state.TrackTime(idle), 0.5f);

    {
        support::LogRecorder log;
        EXPECT_TRUE(state.SetAnimation("Missing", true).IsEmpty());
        EXPECT_TRUE(state.AddAnimation("Missing", true).IsEmpty());
        EXPECT_TRUE(log.HasError({"no animation named 'Missing'"}));
    }
    EXPECT_EQ(state.Current(), idle);  // unchanged

    state.ClearTrack();
    EXPECT_FALSE(state.IsActive(idle));
    EXPECT_EQ(state.Pose(), SkeletonPose{});
    EXPECT_FALSE(state.SetOnComplete(idle, [](TrackEntry) {}));
}

}  // namespace
}  // namespace skeleton::test
