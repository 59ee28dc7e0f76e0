// The game clocks: fixed steps, the time scale, the clamp on long real frames, bad deltas.
#include <gtest/gtest.h>

#include "runtime/engine/time/Time.h"

namespace engine {
namespace {

// The clocks are static state shared by the whole process, so they are reset on both sides of each
// test. No step, scale or count can leak in from an earlier test or out to a later one.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, FramesAdvanceTheClocks) {
    struct Case {
        const char* name;
        float fixedStep;
        float timeScale;
        float realDelta;
        float delta;          // expected scaled delta
        float unscaledDelta;  // expected unscaled delta
    };
    // A fixed step of 0 means the real delta is used. A 3 second frame is limited only on the
    // scaled clock, while the unscaled one takes all 3 seconds. With a fixed step, both clocks
    // ignore the real delta.
    const Case cases[] = {
        {"plain", 0, 1, 0.02f, 0.02f, 0.02f},
        {"half speed", 0, 0.5f, 0.02f, 0.01f, 0.02f},
        {"paused", 0, 0, 0.02f, 0, 0.02f},
        {"negative scale is paused", 0, -2, 0.02f, 0, 0.02f},
        {"long real frame clamped for game time", 0, 1, 3.0f, Time::kMaximumDeltaTime, 3.0f},
        {"negative real delta", 0, 1, -1.0f, 0, 0},
        {"fixed step ignores the real delta", 1.0f / 60, 1, 3.0f, 1.0f / 60, 1.0f / 60},
        {"fixed step, paused", 1.0f / 60, 0, 0.5f, 0, 1.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Time::SetFixedStep(c.fixedStep);
        // The step and the scale go in after the reset, which puts them back to 0 and 1.
        Time::SetTimeScale(c.timeScale);
        // Three equal frames tell the totals apart from the last delta: at half speed the delta is
        // 0.01 and the total 0.03.
        for (int frame = 1; frame <= 3; ++frame) Time::BeginFrame(c.realDelta);
        EXPECT_EQ(Time::FrameCount(), 3);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.unscaledDelta);
        EXPECT_NEAR(Time::GetTime(), 3 * c.delta, 1e-6f);
        EXPECT_NEAR(Time::UnscaledTime(), 3 * c.unscaledDelta, 1e-6f);
    }
}

TEST_F(TimeTest, FixedStepRunsAreReproducible) {
    Time::SetFixedStep(1.0f / 60);
    // The real deltas vary from 0 to 6 ms, yet 600 steps of 1/60 must still come to 10 seconds.
    for (int i = 0; i < 600; ++i) Time::BeginFrame(0.001f * static_cast<float>(i % 7));
    EXPECT_NEAR(Time::TimeAsDouble(), 10.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), Time::UnscaledTime());
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GetTime(), 0.0f);
    EXPECT_EQ(Time::FixedStep(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeTest, TargetFrameRateKeepsPositiveValuesOnly) {
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // Zero is stored as -1, the same value that is read before a rate has been set.
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
}

}  // namespace
}  // namespace engine
