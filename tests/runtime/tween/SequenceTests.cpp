// Sequences: where append, join, insert, prepend, intervals and callbacks land on the timeline,
// the order their events fire in, loops of sequences, nesting, and killing a sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/tween/TweenTestSupport.h"

namespace tween::test {
namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // A silent linear tween that logs "<name> start" and "<name> end" with the time they fire at.
    Tween Step(const std::string& name, float duration) {
        return manager.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Stamp(name + " start"); })
            .OnComplete([this, name] { Stamp(name + " end"); });
    }
    TweenCallback At(const std::string& name) {
        return [this, name] { Stamp(name); };
    }
    void Stamp(const std::string& what) { log.push_back(what + " @" + std::to_string(now)); }
    // Ticks in kStep steps, keeping `now` for the stamps.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            now += kStep;
            manager.Tick(kStep, kStep);
        }
    }
    static std::string Event(const std::string& what, float at) { return what + " @" + std::to_string(at); }

    float now = 0.0f;
};

TEST_F(TweenSequenceTest, EntriesFireAtTheirPlaceInOrder) {
    const TweenSequence sequence = manager.CreateSequence()
                                       .Append(Step("A", 1.0f))
                                       .Join(Step("B", 0.5f))
                                       .AppendInterval(0.5f)
                                       .AppendCallback(At("C"))
                                       .InsertCallback(0.25f, At("I"))
                                       .Insert(1.75f, Step("D", 0.5f))
                                       .Prepend(Step("P", 0.5f))
                                       .OnComplete(At("done"));
    // P 0-0.5; A 0.5-1.5; B 0.5-1.0; I at 0.75; interval to 2.0; C at 2.0; D 2.25-2.75.
    EXPECT_EQ(sequence.Duration(), 2.75f);
    Play(3.0f);
    const std::vector<std::string> expected = {
        Event("P start", 0.25f), Event("P end", 0.5f),   Event("A start", 0.5f), Event("B start", 0.5f),
        Event("I", 0.75f),       Event("B end", 1.0f),   Event("A end", 1.5f),   Event("C", 2.0f),
        Event("D start", 2.25f), Event("D end", 2.75f), Event("done", 2.75f),
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(sequence.IsValid());
}

TEST_F(TweenSequenceTest, LaterEntryWinsOnTheSameValue) {
    // Up to 2 in 1 s, then back to 1 in 0.5 s, on one value.
    const auto scaleTo = [this](float end, float duration) {
        return manager.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    value = 1.0f;
    manager.CreateSequence().Append(scaleTo(2.0f, 1.0f)).Append(scaleTo(1.0f, 0.5f));
    Play(0.5f);
    EXPECT_EQ(value, 1.5f);
    Play(0.5f);
    EXPECT_EQ(value, 2.0f);
    Play(0.25f);
    EXPECT_EQ(value, 1.5f);
    Play(0.25f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenSequenceTest, LoopsReplayEntries) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"restart", LoopType::Restart,
         {Event("cb", 0.25f), Event("A end", 0.5f), Event("cb", 0.75f), Event("A end", 1.0f)}},
        // Backward loops run the tween in reverse and fire nothing.
        {"yoyo", LoopType::Yoyo, {Event("cb", 0.25f), Event("A end", 0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        now = 0.0f;
        int steps = 0;
        value = 0.0f;
        const Tween a = manager.To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .OnComplete([this] { Stamp("A end"); });
        manager.CreateSequence()
            .Append(a)
            .InsertCallback(0.25f, At("cb"))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        Play(0.75f);
        EXPECT_EQ(value, 0.5f);  // a quarter into the second loop, forwards or backwards
        Play(0.25f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(value, c.type == LoopType::Yoyo ? 0.0f : 1.0f);
    }
}

TEST_F(TweenSequenceTest, NestedSequenceAndDelays) {
    const TweenSequence inner = manager.CreateSequence().AppendCallback(At("inner start")).Append(Step("X", 0.5f));
    manager.CreateSequence().Append(Step("A", 0.25f).SetDelay(0.25f)).Append(inner).SetDelay(0.5f);
    Play(2.0f);
    const std::vector<std::string> expected = {
        // The outer delay 0.5, then A's own delay 0.25 (part of its span) and A itself.
        Event("A start", 0.75f), Event("A end", 1.0f), Event("inner start", 1.0f), Event("X start", 1.0f),
        Event("X end", 1.5f),
    };
    EXPECT_EQ(log, expected);
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsTweensAndNestedOnesRefuseControl) {
    const Tween a = Step("A", 1.0f);
    const TweenSequence sequence = manager.CreateSequence().Append(a).AppendCallback(At("C"));
    EXPECT_EQ(manager.ActiveCount(), 1);  // the nested tween belongs to the sequence
    EXPECT_FALSE(a.Kill());
    EXPECT_FALSE(a.Pause());
    Play(0.5f);
    EXPECT_TRUE(sequence.Kill());
    EXPECT_FALSE(a.IsValid());
    Play(1.0f);
    EXPECT_EQ(log, std::vector<std::string>{Event("A start", 0.25f)});
}

TEST_F(TweenSequenceTest, CompletingRunsEverythingLeft) {
    const TweenSequence sequence =
        manager.CreateSequence().Append(Step("A", 1.0f)).AppendCallback(At("C")).Append(Step("B", 1.0f));
    Play(0.25f);
    EXPECT_TRUE(sequence.Kill(KillMode::Complete));
    const std::vector<std::string> expected = {Event("A start", 0.25f), Event("A end", 0.25f), Event("C", 0.25f),
                                               Event("B start", 0.25f), Event("B end", 0.25f)};
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace tween::test
