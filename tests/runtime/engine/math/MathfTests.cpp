// Scalar helpers: rounding half to even, wrapping angles, and the critically damped follow, which
// must settle without passing its target.
#include <gtest/gtest.h>

#include "runtime/engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, RoundToIntHalvesGoToEven) {
    struct Case {
        double value;
        int expected;
    };
    // A tie goes to the even neighbour, so 0.5 and -0.5 both give 0 while 1.5 and 2.5 both give 2.
    // Just beside a tie the nearer integer wins. Values beyond the range of int are held at its
    // ends, since a plain cast of 1e10 to int is undefined.
    const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},     {-0.5, 0},   {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e10, INT_MAX}, {-1e10, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Mathf::Round(4.5f), 4.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(Mathf, WrapsAndMeasuresAngles) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat takes off whole lengths (7.5 - 2 * 3 = 1.5) and stays positive below zero, where fmod
    // would return -1. PingPong runs a cycle of twice the length, so 3.5 is on the way back at 4 -
    // 3.5 = 0.5. DeltaAngle takes the short way: 10 - 350 = -340 becomes 20, and a half turn
    // counts as +180. The angle steps do not wrap their result: 350 plus half of 20 is 360, not 0,
    // but a step that reaches the target returns the target as given, 20 and not 380.
    const Case cases[] = {
        {"Repeat positive", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong rising", Mathf::PingPong(1.5f, 2.0f), 1.5f},
        {"PingPong falling", Mathf::PingPong(3.5f, 2.0f), 0.5f},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"LerpAngle short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpAngle clamps t", Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f},
        {"MoveTowardsAngle step", Mathf::MoveTowardsAngle(350.0f, 20.0f, 10.0f), 360.0f},
        {"MoveTowardsAngle lands on target", Mathf::MoveTowardsAngle(350.0f, 20.0f, 90.0f), 20.0f},
        {"MoveTowards step", Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f},
        {"MoveTowards no overshoot", Mathf::MoveTowards(1.0f, 5.0f, 10.0f), 5.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp equal ends", Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f},
        {"Lerp clamps", Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"Sign of zero", Mathf::Sign(0.0f), 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
    }
}

TEST(Mathf, ApproximatelyIsRelative) {
    // The tolerance grows with the values: 5e-7 beside 1 and 0.5 beside 1e6 are the same relative
    // gap and pass, while 1e-5 beside 1 fails. Next to zero there is almost no slack, so even
    // 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

// From either side, with and without a speed cap: the value approaches monotonically, never passes
// the target, honours the cap and settles.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, maxSpeed, deltaTime;
    };
    // The second case runs downward. The third is held to 20 units a second, about 0.67 a step, so
    // it needs at least 150 steps to cover its 100 units. In the fourth one step of 0.25 s is five
    // times the smoothing time, the kind of coarse step where a simple spring would shoot past.
    const Case cases[] = {{0.0f, 10.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f},
                          {10.0f, -4.0f, 0.1f, Mathf::Infinity, 1.0f / 60.0f},
                          {0.0f, 100.0f, 1.0f, 20.0f, 1.0f / 30.0f},
                          {5.0f, 6.0f, 0.05f, Mathf::Infinity, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " smooth " << c.smoothTime);
        float value = c.start;
        // SmoothDamp updates this through a reference. It has to be kept from step to step, as the
        // follow would otherwise start from rest each time.
        float velocity = 0.0f;
        // Multiplying by the sign lets one set of checks serve both ways: from 10 to -4 each step
        // is negative, and times -1 it is positive.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        for (int step = 0; step < 2000; ++step) {
            const float next = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << step;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at step " << step;
            // Without a cap the limit is infinite and this check passes by itself. The factor
            // 1.001 leaves room for float rounding in the capped case.
            ASSERT_LE(std::fabs(next - value), c.maxSpeed * c.deltaTime * 1.001f) << "too fast at step " << step;
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
