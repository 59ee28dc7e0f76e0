// The battle camera over the player's snake: the zoom it aims at by the snake's size and the vision
// power-up, the tile window it asks for by its view, the easing, the floor of its size, and the shake
// that freezes follow and zoom for its second.
#include <gtest/gtest.h>

#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/MapService.h"
#include "game/battle/PlayerEntity.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/tween/TweenManager.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main {
namespace {

class CameraFollowCtrlTest : public testing::SnakeWorld {
protected:
    void SetUp() override {
        SnakeWorld::SetUp();
        m_Tweens.AttachTo(m_Loop);
        m_ScreenBefore = engine::RenderWorld::ScreenSize();
    }
    void TearDown() override {
        engine::RenderWorld::SetScreenSize(m_ScreenBefore);
        SnakeWorld::TearDown();
    }

    // A main camera with the controller, made on a screen of that size.
    CameraFollowCtrl& MakeCamera(int width = 1280, int height = 720) {
        engine::RenderWorld::SetScreenSize({width, height});
        engine::GameObject& object = m_Scene.CreateGameObject("Main Camera");
        m_Camera = &object.AddComponent<engine::Camera>();
        m_Camera->SetOrthographicSize(450.0f);
        return object.AddComponent<CameraFollowCtrl>();
    }
    PlayerEntity& ShowPlayer(float scale) {
        PlayerEntity& player = ShowSnake<PlayerEntity>(-1);
        player.M_Scale = scale;
        return player;
    }
    void LateFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Scene.RunUpdate();
            m_Scene.RunLateUpdate();
            m_Tweens.Tick(kStep, kStep);
        }
    }

    tween::TweenManager m_Tweens;
    engine::Camera* m_Camera = nullptr;
    engine::PixelSize m_ScreenBefore{};
};

TEST_F(CameraFollowCtrlTest, AimsByTheSnakesSizeAndTheVisionPairAndEasesTowardIt) {
    struct Case {
        float scale;
        CameraZoomType zoom;
        float target;
    };
    const Case cases[] = {
        {54.0f, CameraZoomType::Normal, 450.0f},  {108.0f, CameraZoomType::Normal, 618.0f},
        {108.0f, CameraZoomType::Large, 955.0f},  {216.0f, CameraZoomType::Normal, 954.0f},
        {216.0f, CameraZoomType::Large, 1515.0f}, {216.0f, static_cast<CameraZoomType>(7), 954.0f},
    };
    CameraFollowCtrl& camera = MakeCamera();
    PlayerEntity& player = ShowPlayer(54.0f);
    for (const Case& c : cases) {
        camera.ZoomCamera(CameraZoomType::Normal);
        camera.ZoomCamera(c.zoom);
        player.M_Scale = c.scale;
        camera.SetPlayer(&player);
        EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), c.target) << c.scale << " jumps at SetPlayer";
        LateFrames(1);
        EXPECT_FLOAT_EQ(camera.TargetZoom(), c.target) << c.scale;
    }
    // Easing: 2 % of the gap per frame.
    player.M_Scale = 54.0f;
    LateFrames(1);
    EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), 954.0f + 0.02f * (450.0f - 954.0f));

    // Without a player the camera keeps its place and size, never below the base size.
    const engine::Vector3 at = m_Camera->transform().Position();
    camera.SetPlayer(nullptr);
    LateFrames(5);
    EXPECT_EQ(m_Camera->transform().Position(), at);
    EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), 954.0f + 0.02f * (450.0f - 954.0f));
    camera.SetMainCameraSize(100.0f);
    EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), 450.0f);
}

TEST_F(CameraFollowCtrlTest, TheTileWindowFollowsTheViewOnEveryThirtiethCall) {
    struct Case {
        int width, height;
        float zoom;
        MapShowSize window;  // columns, rows
    };
    const Case cases[] = {
        {1440, 720, 450.0f, {4, 3}},
        {1280, 720, 954.0f, {6, 4}},
        {1000, 1000, 1515.0f, {5, 5}},
        {720, 1280, 618.0f, {3, 4}},
    };
    for (const Case& c : cases) {
        CameraFollowCtrl& camera = MakeCamera(c.width, c.height);  // its creation counts one call
        MapService::Instance().ShowMapSize = {1, 1};
        for (int call = 0; call < 28; ++call) camera.ChangeSize(c.zoom);
        EXPECT_EQ(MapService::Instance().ShowMapSize, (MapShowSize{1, 1})) << "acted before the 30th call";
        camera.ChangeSize(c.zoom);
        EXPECT_EQ(MapService::Instance().ShowMapSize, c.window) << c.width << "x" << c.height << " at " << c.zoom;
        // Before the battle runs every call acts, so the first frame of a battle has the right window.
        GameService::Instance().CanMove = false;
        MapService::Instance().ShowMapSize = {1, 1};
        camera.ChangeSize(c.zoom);
        EXPECT_EQ(MapService::Instance().ShowMapSize, c.window) << "before the battle runs";
        GameService::Instance().CanMove = true;
        engine::Destroy(camera.gameObject());
        m_Scene.RunEndOfFrame();
    }
}

TEST_F(CameraFollowCtrlTest, FollowsTheHeadButNeitherFollowsNorZoomsDuringTheOneSecondShake) {
    CameraFollowCtrl& camera = MakeCamera();
    PlayerEntity& player = ShowPlayer(54.0f);
    ASSERT_TRUE(camera.CanFollow) << "the player's show switches following on";
    engine::Transform& head = player.GetSnakeHead()->transform();
    head.SetPosition(engine::Vector3(300.0f, -200.0f, 0.0f));
    LateFrames(1);
    EXPECT_EQ(m_Camera->transform().Position(), engine::Vector3(300.0f, -200.0f, -10.0f));

    camera.ShakePosition();
    head.SetPosition(engine::Vector3(900.0f, 900.0f, 0.0f));
    player.M_Scale = 216.0f;
    const float size = m_Camera->OrthographicSize();
    LateFrames(54);
    EXPECT_TRUE(camera.IsShaking());
    EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), size);
    EXPECT_LT(engine::Vector3::Distance(m_Camera->transform().Position(), engine::Vector3(300.0f, -200.0f, -10.0f)), 40.0f);
    LateFrames(10);
    EXPECT_FALSE(camera.IsShaking());
    LateFrames(1);
    EXPECT_EQ(m_Camera->transform().Position(), engine::Vector3(900.0f, 900.0f, -10.0f));
    EXPECT_GT(m_Camera->OrthographicSize(), size);
}

}  // namespace
}  // namespace qk::main
