// Rotation maths: Euler round trips and vector rotation.
#include <gtest/gtest.h>

#include "runtime/engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 271}, {30, 40, 50}, {10, 200, 350}, {80, 10, 20}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).EulerAngles(), e);
    }
}

TEST(Quaternion, RotatesAboutZCounterClockwise) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 180) * Vector3::Up(), Vector3{0, -1, 0});
    const Quaternion q = Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 0, 60);
    ExpectNear(q * Vector3::Right(), Vector3::Up());
    ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3});
}

}  // namespace
}  // namespace engine
