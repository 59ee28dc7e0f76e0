// Small snake parts on plain scene objects: the head trigger's layer rule when it is bound to its snake,
// and the tentacle's chain of points (a one-point tentacle included).
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/battle/Tentacle.h"
#include "game/data/ProjectLayers.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/time/Time.h"

namespace qk::main::testing {
namespace {

class ShowcaseSnake : public engine::Behaviour<ShowcaseSnake, BaseCharacterEntity> {};

TEST(SnakeHeadTrigger, ADefaultLayerHeadMovesToTheHeadLayerChildrenOnTheirOwnLayerStay) {
    struct Case {
        int headLayer;
        int expectedHead;
    };
    for (const Case c : {Case{0, ProjectLayers::SnakeHead}, Case{12, 12}}) {
        engine::FrameLoop loop;
        engine::Scene& scene = loop.ActiveScene();
        ShowcaseSnake& snake = scene.CreateGameObject("Snake").AddComponent<ShowcaseSnake>();
        engine::GameObject& head = scene.CreateGameObject("Head");
        head.SetLayer(c.headLayer);
        engine::GameObject& plain = scene.CreateGameObject("Shadow", &head.transform());
        engine::GameObject& finder = scene.CreateGameObject("FoodFinder", &head.transform());
        finder.SetLayer(ProjectLayers::Food);
        SnakeHeadColliderTrigger& trigger = head.AddComponent<SnakeHeadColliderTrigger>();
        trigger.SetOwner(snake);
        EXPECT_EQ(trigger.GetOwner(), &snake);
        EXPECT_EQ(head.Layer(), c.expectedHead);
        EXPECT_EQ(plain.Layer(), c.headLayer == 0 ? ProjectLayers::SnakeHead : 0);
        EXPECT_EQ(finder.Layer(), ProjectLayers::Food) << "the food finder keeps its layer";
    }
}

TEST(Tentacle, PointsLeaveTheAnchorAlongItsRightAxisAndTheEndFacesBack) {
    struct Case {
        int length;
        engine::Vector3 end;  // where the end object sits
        float endTurn;        // z of its rotation (0: no turn)
    };
    // The anchor at (10, 0) turned by 90 degrees: its right axis points up.
    for (const Case c : {Case{3, {10.0f, 4.0f, 0.0f}, 1.0f}, Case{1, {10.0f, 0.0f, 0.0f}, 0.0f}}) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        engine::FrameLoop loop;
        engine::Scene& scene = loop.ActiveScene();
        engine::GameObject& object = scene.CreateGameObject("Tentacle");
        Tentacle& tentacle = object.AddComponent<Tentacle>();
        engine::GameObject& anchor = scene.CreateGameObject("Anchor");
        anchor.transform().SetPositionAndRotation({10.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        engine::GameObject& end = scene.CreateGameObject("End");
        tentacle.length = c.length;
        tentacle.targetDist = 2.0f;
        tentacle.smootSpeed = 0.1f;
        tentacle.lineRend = object.AddComponent<engine::LineRenderer>();
        tentacle.targetDir = anchor.transform();
        tentacle.tailEnd = end.transform();
        loop.Step(1.0f / 60.0f);
        ASSERT_TRUE(tentacle.mIsInit);
        EXPECT_EQ(tentacle.lineRend->PositionCount(), c.length);
        EXPECT_NEAR(end.transform().Position().x, c.end.x, 1e-4f);
        EXPECT_NEAR(end.transform().Position().y, c.end.y, 1e-4f);
        // Facing back down the chain: a half turn about z, or none for a single point.
        EXPECT_NEAR(std::abs(end.transform().Rotation().z), c.endTurn, 1e-4f);
        engine::Time::Reset();
    }
}

}  // namespace
}  // namespace qk::main::testing
