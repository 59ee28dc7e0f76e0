// Vector helpers: angles in degrees with their sign, length clamps, and stepping toward a target
// that lands exactly on it.
#include <gtest/gtest.h>

#include "runtime/engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Vector2, AnglesAreInDegreesAndSignedCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Angle has no sign, while SignedAngle is negative for clockwise turns. Exactly opposite
    // vectors give +180. A zero vector has no direction and gives 0, not the NaN that a division
    // by its length would bring.
    const Case cases[] = {{{1, 0}, {0, 1}, 90.0f, 90.0f},     {{1, 0}, {0, -3}, 90.0f, -90.0f},
                          {{1, 0}, {-1, 0}, 180.0f, 180.0f},  {{2, 2}, {1, 1}, 0.0f, 0.0f},
                          {{0, 1}, {-1, 1}, 45.0f, 45.0f},    {{0, 0}, {1, 0}, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")");
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    }
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-3f);
}

TEST(Vector2, LengthAndStepHelpers) {
    // A vector within the limit comes back unchanged, which is why exact equality can be asked
    // for.
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10.0f), Vector2(3, 4));
    // The length is 5 and the limit 2.5, so both components are halved.
    const Vector2 clamped = Vector2::ClampMagnitude({3, 4}, 2.5f);
    EXPECT_NEAR(clamped.x, 1.5f, 1e-5f);
    EXPECT_NEAR(clamped.y, 2.0f, 1e-5f);

    // The target is 5 away, so a step of 1 covers a fifth of it: (0.6, 0.8).
    const Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f);
    EXPECT_NEAR(step.x, 0.6f, 1e-5f);
    EXPECT_NEAR(step.y, 0.8f, 1e-5f);
    // Exact equality needs the target itself to be returned, since adding the difference to 0.1
    // and 0.2 could miss it by a rounding error.
    EXPECT_EQ(Vector2::MoveTowards({0.1f, 0.2f}, {3, 4}, 100.0f), Vector2(3, 4));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 2}, 0.5f), Vector3(0, 0, 0.5f));
    EXPECT_NEAR(Vector3::ClampMagnitude({0, 0, -9}, 3.0f).z, -3.0f, 1e-5f);

    EXPECT_EQ(Vector2::Perpendicular({2, 1}), Vector2(-1, 2));
    // The dot with the normal is -1, so twice the normal is added: (1, -1) + (0, 2) = (1, 1).
    EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector2::Max({1, 5}, {3, 2}), Vector2(3, 5));
}

TEST(Vector3, SmoothDampStopsOnTheTarget) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    const Vector3 target{4, -3, 0};
    // 600 steps of 1/60 s make 10 seconds, fifty times the smoothing time of 0.2, which leaves
    // ample time to settle.
    for (int step = 0; step < 600; ++step) {
        const Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The distance may not grow between steps, which rules out swinging out past the target.
        // The small slack is for float rounding once the position is all but there.
        ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(position, target) + 1e-6f);
        position = next;
    }
    EXPECT_NEAR(Vector3::Distance(position, target), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
