// Transform shortcuts run by the frame's tween stage: moves, per-axis moves and scales, rotation
// modes and spins, shakes, time scale 0, and tweens dying with their object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace tween {
namespace {

using engine::Transform;
using engine::Vector3;

// Runs the Transform shortcuts through a real frame loop instead of ticking the tween manager by
// hand. SetUp attaches the manager to the loop, so each loop step advances the tweens, and a test
// only makes objects, starts tweens and calls Frames. A step is 0.25 s, so a one-second tween ends
// on its fourth frame. Time and Random are process-wide, which is why SetUp sets both before the
// manager is attached and TearDown resets Time again.
class TransformTweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        engine::Random::InitState(1);
        manager.AttachTo(loop);
    }
    void TearDown() override { engine::Time::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kStep);
    }
    Transform& NewObject() { return scene.CreateGameObject("Thing").transform(); }

    engine::FrameLoop loop;
    // Bound from `loop`, so it has to be declared after it. The manager comes last and is
    // therefore destroyed first, while the loop it is attached to still exists.
    engine::Scene& scene = loop.ActiveScene();
    TweenManager manager;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTweenTest, ShortcutsReachTheirEnds) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        // A getter of Transform, called as (t.*c.read)(), so one table can check world position,
        // local position and scale.
        Vector3 (Transform::*read)() const;
        Vector3 expected;
    };
    const Vector3 start{1.0f, 2.0f, 3.0f};
    const Case cases[] = {
        {"move", [](Transform& t) { return Move(t, {4.0f, 5.0f, 6.0f}, 1.0f); }, &Transform::Position, {4.0f, 5.0f, 6.0f}},
        {"move y only", [](Transform& t) { return MoveY(t, -2.0f, 1.0f); }, &Transform::Position, {1.0f, -2.0f, 3.0f}},
        {"local move z only", [](Transform& t) { return LocalMoveZ(t, 0.0f, 1.0f); }, &Transform::LocalPosition,
         {1.0f, 2.0f, 0.0f}},
        {"uniform scale", [](Transform& t) { return Scale(t, 2.0f, 1.0f); }, &Transform::LocalScale, {2.0f, 2.0f, 2.0f}},
        {"scale x only", [](Transform& t) { return ScaleX(t, 0.5f, 1.0f); }, &Transform::LocalScale, {0.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = NewObject();
        t.SetLocalPosition(start);
        const Tween tween = c.make(t).SetEase(Ease::InOutCubic);
        // Four steps of 0.25 s make up the whole second, so the ease has no say in the final
        // value. The handle is invalid straight afterwards because a finished tween is killed
        // unless told otherwise.
        Frames(4);
        ExpectNear((t.*c.read)(), c.expected);
        EXPECT_FALSE(tween.IsValid());
    }
}

TEST_F(TransformTweenTest, PerAxisTweensRunSideBySide) {
    Transform& t = NewObject();
    LocalMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    LocalMoveY(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    // After 0.5 s, x is halfway to 2 and y has finished at 4. Each tween must write its own axis
    // alone: one that wrote back a whole stored vector would undo the other's progress.
    Frames(2);
    ExpectNear(t.LocalPosition(), {1.0f, 4.0f, 0.0f});
    Frames(2);
    ExpectNear(t.LocalPosition(), {2.0f, 4.0f, 0.0f});
}

TEST_F(TransformTweenTest, RotateModesAndEndlessSpin) {
    struct Case {
        const char* name;
        RotateMode mode;
        float halfway;  // z in [0, 360) after half the time
    };
    const Case cases[] = {
        {"shortest goes back 90", RotateMode::Shortest, 315.0f},
        {"beyond 360 goes the whole 270", RotateMode::Beyond360, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = NewObject();
        LocalRotate(t, {0.0f, 0.0f, 270.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
        // Only the halfway sample tells the modes apart, since -90 and 270 read the same at the
        // end.
        Frames(2);
        EXPECT_NEAR(t.LocalEulerAngles().z, c.halfway, 1e-3f);
        Frames(2);
        EXPECT_NEAR(t.LocalEulerAngles().z, 270.0f, 1e-3f);
    }

    Transform& spinner = NewObject();
    const Tween spin = LocalSpin(spinner, {0.0f, 0.0f, -90.0f}, 1.0f);
    // Adding 360 to -225 gives the 135 expected below. The turns must add up from loop to loop: a
    // spin that restarted from 0 each time would stand at -45, read as 315.
    Frames(10);  // 2.5 turns of -90: -225 degrees
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 135.0f, 1e-3f);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthAndEndsWhereItBegan) {
    const ShakeSettings settings{.strength = {20.0f, 15.0f, 0.0f}, .vibrato = 10, .randomness = 90.0f, .fadeOut = true};
    const Vector3 start{5.0f, 5.0f, 0.0f};
    const auto path = [&] {
        // Seeding inside the lambda makes both calls draw the same random numbers, although each
        // shakes a new object.
        engine::Random::InitState(7);
        Transform& camera = NewObject();
        camera.SetLocalPosition(start);
        ShakePosition(camera, 1.0f, settings);
        std::vector<Vector3> positions;
        for (int i = 0; i < 4; ++i) {
            Frames(1);
            positions.push_back(camera.LocalPosition());
        }
        return positions;
    };
    const std::vector<Vector3> first = path();
    EXPECT_EQ(first.back(), start);
    // The bounds alone would also hold for a shake that does nothing, so at least one sample has
    // to differ from the start.
    bool moved = false;
    for (const Vector3& p : first) {
        EXPECT_LE(std::abs(p.x - start.x), 20.0f);
        EXPECT_LE(std::abs(p.y - start.y), 15.0f);
        // Zero strength on z must leave that axis exactly where it was, hence the exact
        // comparison.
        EXPECT_EQ(p.z, 0.0f);
        moved = moved || !(p == start);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(path(), first);  // the same seed shakes the same way
}

TEST_F(TransformTweenTest, GameTimeFreezesAtTimeScaleZero) {
    Transform& game = NewObject();
    Transform& real = NewObject();
    LocalMoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    LocalMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    engine::Time::SetTimeScale(0.0f);
    // The game clock gains nothing here while the real clock gains 0.5 s. The next two frames
    // advance both, so the game tween ends up 0.5 s behind. Quarter steps are exact in binary,
    // which allows EXPECT_EQ.
    Frames(2);
    EXPECT_EQ(game.LocalPosition().x, 0.0f);
    EXPECT_EQ(real.LocalPosition().x, 0.5f);
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(game.LocalPosition().x, 0.5f);
    EXPECT_EQ(real.LocalPosition().x, 1.0f);
}

TEST_F(TransformTweenTest, TweensDieWithTheirObjectOrByKillTweens) {
    Transform& doomed = NewObject();
    Transform& kept = NewObject();
    const Tween onDoomed = LocalMove(doomed, {10.0f, 0.0f, 0.0f}, 1.0f);
    const Tween onKept = Scale(kept, 3.0f, 1.0f);
    const Tween spinKept = LocalSpin(kept, {0.0f, 0.0f, 360.0f}, 1.0f);
    Frames(1);
    engine::Destroy(doomed.gameObject());
    // From here on `doomed` refers to a freed object, so only its tween handle may be used. Three
    // frames in total also keep the one-second scale on `kept` running; a fourth would finish it
    // and change the counts below.
    Frames(2);  // freed at the end of the first of these frames
    EXPECT_FALSE(onDoomed.IsValid());
    EXPECT_EQ(manager.ActiveCount(), 2);
    EXPECT_EQ(KillTweens(kept), 2);
    EXPECT_FALSE(onKept.IsValid());
    EXPECT_FALSE(spinKept.IsValid());
}

TEST_F(TransformTweenTest, ReplaceTakesOverTheSameProperty) {
    Transform& t = NewObject();
    const Tween first = Scale(t, 3.0f, 1.0f);
    const Tween axis = ScaleY(t, 5.0f, 1.0f);  // another property of the same transform
    Frames(1);
    // Replace acts at once, without a frame in between. It matches target and property together,
    // so the uniform scale goes and the y scale stays.
    const Tween second = Scale(t, 0.0f, 0.5f).SetEase(Ease::Linear).Replace();
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(axis.IsValid());
    EXPECT_TRUE(second.IsValid());
}

}  // namespace
}  // namespace tween
