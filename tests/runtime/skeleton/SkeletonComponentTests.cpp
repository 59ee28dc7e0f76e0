// The animated object's components in a scene: advanced by the frame on their clock, the pose and
// colour they expose, and copies made by Instantiate.
#include <gtest/gtest.h>

#include <typeinfo>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "tests/runtime/skeleton/SkeletonTestData.h"

namespace skeleton::test {
namespace {

// Runs skeleton components inside a real frame loop and checks what reaches the scene. Make puts a
// component with the face data on a new object in the active scene, a test sets an animation
// through State, and Frames steps the loop so that the component advances by itself. The engine's
// time is shared static state, so it is reset around each test.
class SkeletonComponentTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary: two frames reach the idle's middle key and four its
    // end.
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
    }
    void TearDown() override { engine::Time::Reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kStep);
    }
    template <class T>
    T& Make() {
        T& component = loop.ActiveScene().CreateGameObject("Face").AddComponent<T>();
        component.SetSkeletonData(FaceData());
        return component;
    }

    // Two objects, one on each clock, for two frames at time scale 0.
    template <class T>
    void ExpectAdvancesOnItsClock() {
        SCOPED_TRACE(typeid(T).name());
        T& game = Make<T>();
        T& real = Make<T>();
        game.State().SetAnimation("NormalExpression", true);
        real.State().SetAnimation("NormalExpression", true);
        real.SetClock(AnimationClock::Real);
        // Stops game time only. The component on the real clock still gains 2 x 0.25 = 0.5 s and
        // reaches the idle_1 key, while the other stays at the first key.
        engine::Time::SetTimeScale(0.0f);
        Frames(2);
        EXPECT_EQ(game.SpriteName(), "idle_0");
        EXPECT_EQ(real.SpriteName(), "idle_1");
        EXPECT_EQ(real.Pose().offset, (engine::Vector2{2.0f, 4.0f}));
        engine::Time::SetTimeScale(1.0f);
    }

    engine::FrameLoop loop;
};

TEST_F(SkeletonComponentTest, WorldAndCanvasVariantsAdvanceOnTheirClock) {
    ExpectAdvancesOnItsClock<SkeletonAnimation>();
    ExpectAdvancesOnItsClock<SkeletonGraphic>();
}

TEST_F(SkeletonComponentTest, ColourIsTintTimesPoseAlpha) {
    SkeletonGraphic& face = Make<SkeletonGraphic>();
    face.SetTint({0.45f, 0.45f, 0.45f, 1.0f});
    // Not looped, so that after its full second the pose rests on the last key.
    face.State().SetAnimation("NormalExpression", false);
    Frames(4);  // the end of the idle: alpha 0.5
    EXPECT_EQ(face.Color(), (engine::Color{0.45f, 0.45f, 0.45f, 0.5f}));
}

TEST_F(SkeletonComponentTest, CopyShowsTheSameDataWithAnEmptyTrack) {
    SkeletonAnimation& original = Make<SkeletonAnimation>();
    original.SetTint(engine::Color::Red());
    original.State().SetAnimation("Eat", true);
    // The copy shares the original's data and takes over its tint, but not the playing animation.
    // Setting one on it afterwards shows that its own state can look names up in that data.
    SkeletonAnimation& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.Data(), original.Data());
    EXPECT_EQ(copy.Tint(), engine::Color::Red());
    EXPECT_TRUE(copy.State().Current().IsEmpty());
    EXPECT_EQ(copy.SpriteName(), "");
    EXPECT_FALSE(copy.State().SetAnimation("Masticate", false).IsEmpty());
}

TEST_F(SkeletonComponentTest, WorldVariantMovesItsObjectFromItsRestTransform) {
    engine::GameObject& face = loop.ActiveScene().CreateGameObject("Face");
    face.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    face.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    SkeletonAnimation& world = face.AddComponent<SkeletonAnimation>();
    world.SetSkeletonData(FaceData());
    world.State().SetAnimation("NormalExpression", true);
    Frames(2);  // half-way through the idle: offset (2, 4)
    // The offset is added to the rest position without the object's scale of 2: (1, 1) + (2, 4) =
    // (3, 5).
    EXPECT_EQ(face.transform().LocalPosition(), (engine::Vector3{3.0f, 5.0f, 0.0f}));
    EXPECT_EQ(face.transform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
    world.State().SetAnimation("Eat", false);
    Frames(3);  // past its end: the last key holds, rotation 30 and scale (1, 2)
    // Eat has no offset keys, so the position is back at rest: each pose is applied to the rest
    // transform, not on top of the previous pose. Scale multiplies instead, (2, 2) by (1, 2)
    // giving (2, 4).
    EXPECT_EQ(face.transform().LocalPosition(), (engine::Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(face.transform().LocalRotation().EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(face.transform().LocalScale(), (engine::Vector3{2.0f, 4.0f, 1.0f}));
    world.State().ClearTrack();
    // With an empty track, a frame puts the object back at rest instead of keeping Eat's last key.
    Frames(1);
    EXPECT_EQ(face.transform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_NEAR(face.transform().LocalRotation().EulerAngles().z, 0.0f, 1e-3f);

    // The canvas variant leaves its layout alone.
    SkeletonGraphic& canvas = Make<SkeletonGraphic>();
    canvas.State().SetAnimation("NormalExpression", true);
    // The idle's offset is (2, 4) by now, yet the position stays at zero.
    Frames(2);
    EXPECT_EQ(canvas.transform().LocalPosition(), engine::Vector3::Zero());
}

}  // namespace
}  // namespace skeleton::test
