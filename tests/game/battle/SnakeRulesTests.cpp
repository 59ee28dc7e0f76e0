// The shared snake formulas: wanted length and size from the score, the turn rule's cap and its
// independence from the frame rate, and the facing of a direction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/battle/SnakeRules.h"

namespace qk::main {
namespace {

using SnakeRules::BodyLengthForScore;
using SnakeRules::FacingRotation;
using SnakeRules::ScaleForScore;
using SnakeRules::TurnToward;

TEST(SnakeRules, LengthAndScaleFollowTheScore) {
    struct Case {
        float score;
        int segments;
        float scale;  // negative: not checked
    };
    const Case cases[] = {{0, 9, 54.0f},       {13.99f, 9, -1},     {14, 23, -1},          {50, 40, -1},
                          {99, 49, -1},        {100, 49, -1},       {500, 69, -1},         {999, 80, -1},
                          {1000, 80, 61.2f},   {5000, 111, -1},     {10000, 127, 76.9f},   {20772, 148, -1},
                          {100000, 148, 126.4f}, {500000, 148, 216.0f}, {1e7f, 148, 216.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(BodyLengthForScore(c.score), c.segments) << "score " << c.score;
        if (c.scale > 0) {
            EXPECT_NEAR(ScaleForScore(c.score), c.scale, 0.05f) << "score " << c.score;
        }
    }
}

float Degrees(const engine::Quaternion& q) { return 2.0f * std::atan2(q.z, q.w) * 57.29578f; }

engine::Vector2 DirectionAt(float degrees) {
    const float radians = degrees / 57.29578f;
    // The up axis (0, 1) turned about z.
    return {-std::sin(radians), std::cos(radians)};
}

TEST(SnakeRules, TurnIsCappedPerSecondAndNeverOvershoots) {
    struct Case {
        float turnSpeed;
        float framesPerSecond;
        float targetDegrees;  // from a head facing 0
        float expectedDegrees;
    };
    const Case cases[] = {
        {4.4f, 60, 90, 4.4f},     // the cap per frame at 60 fps
        {4.4f, 30, 90, 8.8f},     // the same cap per second at 30 fps
        {4.4f, 60, -90, -4.4f},   // either side
        {4.4f, 60, 179.9f, 4.4f}, // nearly opposite turns as fast as any other direction
        {4.4f, 60, 2, 2},         // a target nearer than the cap is reached, not passed
        {4.4f, 60, 0.1f, 0},      // closer than about 0.16 degrees: no turn
    };
    for (const Case& c : cases) {
        const engine::Vector2 dir = DirectionAt(c.targetDegrees);
        const engine::Quaternion turned =
            TurnToward(engine::Quaternion::Identity(), dir.x, dir.y, c.turnSpeed, 1.0f / c.framesPerSecond, false);
        EXPECT_NEAR(Degrees(turned), c.expectedDegrees, 0.01f) << "target " << c.targetDegrees << " at "
                                                               << c.framesPerSecond << " fps";
    }
    // One second of turning reaches the same heading at both frame rates.
    for (const float fps : {30.0f, 60.0f}) {
        engine::Quaternion q = engine::Quaternion::Identity();
        const engine::Vector2 dir = DirectionAt(170);
        for (int frame = 0; frame < static_cast<int>(fps); ++frame) q = TurnToward(q, dir.x, dir.y, 2.0f, 1.0f / fps, false);
        EXPECT_NEAR(Degrees(q), 120.0f, 0.05f) << fps << " fps";
    }
}

TEST(SnakeRules, FacingRotationPointsTheUpAxisAlongTheDirection) {
    for (const float degrees : {0.0f, 45.0f, 90.0f, -135.0f, 180.0f}) {
        const engine::Vector2 dir = DirectionAt(degrees);
        const engine::Vector3 up = FacingRotation(dir.x * 3.0f, dir.y * 3.0f) * engine::Vector3::Up();
        EXPECT_NEAR(up.x, dir.x, 1e-5f) << degrees;
        EXPECT_NEAR(up.y, dir.y, 1e-5f) << degrees;
    }
}

// The batch must give each direction's quaternion bit for bit (the segments' rotations reach the replay
// hash), the early answers included, in a full block of four and in the rest after it.
TEST(SnakeRules, FacingRotationsMatchFacingRotationBitForBit) {
    const float nan = std::nanf("");
    const std::vector<engine::Vector2> directions = {
        {0.0f, 1.0f},     {-0.0f, 1.0f},   {0.0f, -1.0f},   {1e-8f, -1.0f},  {-1e-7f, -3.0f}, {0.0f, 0.0f},
        {-0.0f, -0.0f},   {1e-30f, 1e-30f}, {3.0f, 4.0f},   {-21.6f, 0.3f},  {1e-3f, 7e-4f},  {5e30f, -2e30f},
        {nan, 1.0f},      {0.6f, -0.8f},   {-12.5f, -0.01f}, {2.0f, 0.0f},   {0.25f, -1e-9f}};
    for (std::size_t count = 0; count <= directions.size(); ++count) {
        std::vector<float> x, y;
        for (std::size_t k = 0; k < count; ++k) {
            x.push_back(directions[k].x);
            y.push_back(directions[k].y);
        }
        std::vector<engine::Quaternion> batch(count);
        SnakeRules::FacingRotations(x.data(), y.data(), static_cast<int>(count), batch.data());
        for (std::size_t k = 0; k < count; ++k) {
            const engine::Quaternion one = FacingRotation(x[k], y[k]);
            EXPECT_EQ(std::memcmp(&batch[k], &one, sizeof one), 0)
                << "direction " << k << " (" << x[k] << ", " << y[k] << ") of " << count << ": " << batch[k].z
                << ", " << batch[k].w << " instead of " << one.z << ", " << one.w;
        }
    }
}

}  // namespace
}  // namespace qk::main
