// Rotation maths: Euler round trips, vector rotation, look and from-to rotations (the 2D look
// rotation above all), interpolation along the shorter arc.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/math/Quaternion.h"

namespace engine {
namespace {

// Compares the components as plain numbers, so two Euler triples for the same rotation count as
// different.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTrip) {
    // The cases must already be in the form EulerAngles gives back: 271 has to return as 271 and
    // not as the equal angle -89.
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 271}, {30, 40, 50}, {10, 200, 350}, {80, 10, 20}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).EulerAngles(), e);
    }
}

TEST(Quaternion, RotatesAboutZCounterClockwise) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 180) * Vector3::Up(), Vector3{0, -1, 0});
    // Multiplying rotations joins them: 30 and 60 degrees make a quarter turn. Both turn about z,
    // so this does not show which factor is applied first.
    const Quaternion q = Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 0, 60);
    ExpectNear(q * Vector3::Right(), Vector3::Up());
    ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3});
}

// The same rotation whichever sign the quaternion carries.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation and their dot is -1, hence the absolute value. For unit
    // quaternions the dot is the cosine of half the angle between them, so a slack of 1e-5 still
    // lets about half a degree through.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << "," << b.z << ","
        << b.w << ")";
}

// 2D objects turn with LookRotation(forward, dir): a pure z rotation whose up axis is dir.
TEST(Quaternion, LookRotationWithForwardZIsAPureZRotation) {
    // 22.5 has an exact float value, so the repeated sum does not drift. The range covers two full
    // turns, which also tries angles below 0 and above 360.
    for (float degrees = -180.0f; degrees < 540.0f; degrees += 22.5f) {
        SCOPED_TRACE(degrees);
        const float radians = degrees * Mathf::Deg2Rad;
        // The length of 3 checks that dir need not be a unit vector.
        const Vector3 dir{std::cos(radians) * 3.0f, std::sin(radians) * 3.0f, 0.0f};
        const Quaternion q = Quaternion::LookRotation(Vector3::Forward(), dir);
        // With x and y at zero, only a turn about z is left. This must hold even when dir points
        // straight down (-90 and 270 degrees), where a half turn about some other axis would also
        // bring up onto dir.
        EXPECT_NEAR(q.x, 0.0f, 1e-6f);
        EXPECT_NEAR(q.y, 0.0f, 1e-6f);
        ExpectNear(q * Vector3::Up(), dir.Normalized(), 1e-5f);
        ExpectNear(q * Vector3::Forward(), Vector3::Forward(), 1e-5f);
        // The up axis starts at 90 degrees, so pointing it at `degrees` takes a turn of degrees -
        // 90. For 0 that is -90, which Euler angles may give as 270; DeltaAngle drops the full
        // turn between them.
        EXPECT_NEAR(Mathf::DeltaAngle(q.EulerAngles().z, degrees - 90.0f), 0.0f, 1e-3f);
    }
}

TEST(Quaternion, LookRotationAlignsForwardAndUp) {
    struct Case {
        Vector3 forward, up;
    };
    // Most of these up vectors are not at right angles to forward, and several vectors are not of
    // unit length. Forward is matched exactly, while up serves as a hint.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},
                          {{0, -1, 0}, {1, 0, 1}}, {{-2, 0.5f, -1}, {0.3f, 1, -0.2f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 forward = c.forward.Normalized();
        ExpectNear(q * Vector3::Forward(), forward, 1e-5f);
        const Vector3 up = q * Vector3::Up();
        // These three checks pin the up axis down. It is perpendicular to forward, it lies in the
        // plane of forward and the given up (the triple product is zero), and it points to the
        // same side as the given up. Without the last one, an upside-down result would pass.
        EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(Vector3::Cross(up, c.up), forward), 0.0f, 1e-5f) << "up leaves the plane of forward and up";
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    // A zero forward has no direction, and the result is the identity.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward lies along up here, so the roll is undefined. Only the forward axis is checked.
    ExpectNear(Quaternion::LookRotation({0, 2, 0}, Vector3::Up()) * Vector3::Forward(), Vector3::Up(), 1e-5f);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The third and fourth pairs are opposite. Their cross product is zero and many half turns
    // would do, so the test checks where the direction ends up and not the axis. The last pair is
    // parallel and differs only in length.
    const std::pair<Vector3, Vector3> cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}},
                                                 {{0, 0, 1}, {0, 0, -4}}, {{1, 0, 0}, {-1, 0, 0}},
                                                 {{2, 2, 0}, {1, 1, 0}}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y << "," << from.z);
        // A rotation keeps lengths, so both sides are normalized before comparing.
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized(), 1e-5f);
    }
    // Many rotations take one direction to the other, with some extra twist about it. An angle of
    // exactly 45 shows that the smallest one is chosen.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromToRotation({1, 0, 0}, {1, 1, 0}), Quaternion::Identity()), 45.0f, 1e-3f);
}

TEST(Quaternion, SlerpFollowsTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 0, 10);
    const Quaternion b = Quaternion::Euler(0, 0, 110);
    struct Case {
        float t;
        float zDegrees;
    };
    // The arc is 100 degrees long, so t = 0.25 gives 10 + 25 = 35. Factors outside 0 to 1 stop at
    // the ends.
    const Case clamped[] = {{0.0f, 10}, {0.25f, 35}, {0.5f, 60}, {1.0f, 110}, {-1.0f, 10}, {2.0f, 110}};
    for (const Case& c : clamped) {
        SCOPED_TRACE(c.t);
        ExpectSameRotation(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0, 0, c.zDegrees));
    }
    // Unclamped factors carry on along the same arc: 10 + 1.5 * 100 = 160, and 10 - 0.5 * 100 =
    // -40.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 0, 160));
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, 0, -40));

    // -b is b as a rotation; the midpoint stays on the short arc.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot of a and negB is negative. Without flipping one sign, the midpoint would lie on the
    // long way round, at 240 degrees.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 0, 60));
    // Across 0: 350 -> 30 passes through 10, not 190.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 0, 350), Quaternion::Euler(0, 0, 30), 0.5f),
                       Quaternion::Euler(0, 0, 10));
    // Nearly equal rotations still interpolate.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 0, 1), Quaternion::Euler(0, 0, 1.5f), 0.5f),
                       Quaternion::Euler(0, 0, 1.25f));
}

TEST(Quaternion, AngleAndRotateTowards) {
    const Quaternion a = Quaternion::Euler(0, 0, 20);
    const Quaternion b = Quaternion::Euler(0, 90, 20);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The tolerance is tight for this formula: acos of a dot that rounding left 6e-8 below 1 would
    // already report about 0.04 degrees.
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-6f);

    Quaternion q = a;
    int steps = 0;
    // The loop waits for equality with b, which needs the last step to land on the target. The
    // limit of 100 ends the test if that does not happen.
    while (!(q == b) && steps < 100) {
        const float before = Quaternion::Angle(q, b);
        q = Quaternion::RotateTowards(q, b, 25.0f);
        ++steps;
        // The remaining angle runs 90, 65, 40, 15, 0. The last step covers just 15 degrees, so the
        // full 25 is checked only before arrival.
        if (!(q == b)) {
            EXPECT_NEAR(Quaternion::Angle(q, b), before - 25.0f, 1e-2f);
        }
    }
    EXPECT_EQ(steps, 4) << "90 degrees in steps of 25 lands exactly on the target at the fourth step";
}

}  // namespace
}  // namespace engine
