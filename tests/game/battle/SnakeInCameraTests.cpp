// Whether a snake's head counts as in the main camera: inside the circle through the corners of the
// view grown by 1.2 x M_Scale, so a head past the view's side can still count and one past its corner not.
#include <gtest/gtest.h>

#include "game/battle/BaseCharacterEntity.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/Camera.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

class ViewedSnake : public engine::Behaviour<ViewedSnake, BaseCharacterEntity> {};

class SnakeInCamera : public SnakeWorld {
protected:
    static constexpr engine::Vector3 kCameraAt{5000.0f, -3000.0f, -10.0f};

    engine::Camera& AddMainCamera() {
        engine::GameObject& object = m_Scene.CreateGameObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(kCameraAt);
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(450.0f);
        return camera;
    }

    engine::Screen m_Screen{1280, 720};
};

TEST_F(SnakeInCamera, TheHeadCountsInsideTheCircleThroughTheGrownViewsCorners) {
    // Size 450 on a 16:9 screen: the view reaches 800 across and 450 down from the camera. With a margin
    // of 1.2 x 54 the circle's radius is about 1006.4; with 1.2 x 216, about 1274.7.
    struct Case {
        const char* name;
        float scale;
        engine::Vector2 offset;  // of the head from the camera
        bool inCamera;
    };
    const Case cases[] = {
        {"on the camera", 54.0f, {0.0f, 0.0f}, true},
        {"past the view's side, inside the circle", 54.0f, {1000.0f, 0.0f}, true},
        {"past the circle to the left", 54.0f, {-1010.0f, 0.0f}, false},
        {"below, inside the circle", 54.0f, {0.0f, -1000.0f}, true},
        {"near the corner, inside", 54.0f, {700.0f, 700.0f}, true},
        {"near the corner, outside", 54.0f, {720.0f, -720.0f}, false},
        {"a large snake reaches further", 216.0f, {1200.0f, 0.0f}, true},
        {"a small snake there is out", 54.0f, {1200.0f, 0.0f}, false},
    };
    AddMainCamera();
    ViewedSnake& snake = ShowSnake<ViewedSnake>(-7);
    engine::GameObject* head = snake.GetSnakeHead();
    ASSERT_NE(head, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snake.M_Scale = c.scale;
        head->transform().SetPosition({kCameraAt.x + c.offset.x, kCameraAt.y + c.offset.y, 0.0f});
        EXPECT_EQ(snake.IsHeadInCamera(), c.inCamera);
    }
}

TEST_F(SnakeInCamera, WithoutAMainCameraNoHeadIsInIt) {
    ViewedSnake& snake = ShowSnake<ViewedSnake>(-7);
    ASSERT_NE(snake.GetSnakeHead(), nullptr);
    snake.GetSnakeHead()->transform().SetPosition(kCameraAt);
    EXPECT_FALSE(snake.IsHeadInCamera());
}

}  // namespace
}  // namespace qk::main::testing
