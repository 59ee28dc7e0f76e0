// The rotating-lines decoration: each of its four line sprites points from just below the parent's
// origin toward its own place.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/LinesComponent.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

TEST(LinesComponentTest, EachLinePointsFromBelowTheOriginTowardItsPlace) {
    engine::FrameLoop loop;
    engine::Scene& scene = loop.ActiveScene();
    engine::GameObject& root = scene.CreateGameObject("Lines");
    const engine::Vector3 places[] = {{1, 0, 0}, {0, 1, 0}, {-1, -0.35f, 0}, {1, 0.65f, 0}};
    for (const engine::Vector3& place : places) {
        engine::GameObject& line = scene.CreateGameObject("Line", &root.transform());
        line.transform().SetLocalPosition(place);
        line.AddComponent<engine::SpriteRenderer>();
    }
    auto& lines = root.AddComponent<LinesComponent>();
    loop.Step(1.0f / 60.0f);

    for (std::size_t i = 0; i < std::size(places); ++i) {
        ASSERT_NE(lines.lineSprites[i].Get(), nullptr) << i;
        const float expected = std::atan2(places[i].y + lines.offset, places[i].x) * 57.29578f;
        const float angle = root.transform().GetChild(static_cast<int>(i)).EulerAngles().z;
        // Euler angles come back in [0, 360).
        EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 1e-3f) << i;
    }
}

}  // namespace
}  // namespace qk::main
