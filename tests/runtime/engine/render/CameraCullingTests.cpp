// Cameras and culling through the render system on the null backend: the main camera, culling masks
// by object layer, view culling, hidden renderers, and a particle effect's stopped notice in frames.
#include <gtest/gtest.h>

#include <vector>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/RenderSystem.h"

namespace engine::test {
namespace {

class CameraCulling : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        sprite = WholeTexture(backend.CreateTexture({4, 4}, white), {4, 4}, 4.0f);
    }

    const RenderFrameStats& Frame() {
        backend.BeginFrame(Color::Black());
        loop.Step(kStep);
        backend.EndFrame();
        return system.LastFrame();
    }

    NullRenderBackend backend{{200, 100}};
    RenderSystem system{backend, &loop};
    Sprite sprite;
};

TEST_F(CameraCulling, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera({}, 5.0f);
    Camera& tagged = AddCamera({}, 5.0f, "MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &tagged);
}

TEST_F(CameraCulling, CamerasDrawOnlyTheirLayersAndWhatTheyCanSee) {
    Camera& camera = AddCamera({0, 0, -10}, 10.0f);  // sees x in [-20, 20], y in [-10, 10]
    camera.SetCullingMask(1 << 8);
    AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White(), "Default", 0, 8);
    AddRectangle(sprite, {1, 1, 0}, {2, 2}, Color::White(), "Default", 0, 0);   // layer not shown: not even built
    AddRectangle(sprite, {30, 0, 0}, {2, 2}, Color::White(), "Default", 0, 8);  // out of view
    AddRectangle(sprite, {20.5f, 0, 0}, {2, 2}, Color::White(), "Default", 0, 8);  // straddles the edge

    const RenderFrameStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.renderersBuilt, 2) << "the layer-0 one is not shown, the one out of view is culled first";
    EXPECT_EQ(stats.renderersDrawn, 2);
    EXPECT_EQ(stats.renderersCulled, 1);
    EXPECT_EQ(stats.queue.meshes, 2);
    EXPECT_EQ(stats.queue.drawCalls, 1);

    // A second camera showing every layer makes the layer-0 renderer count; geometry is built once.
    AddCamera({0, 0, -10}, 10.0f);
    const RenderFrameStats& both = Frame();
    EXPECT_EQ(both.cameras, 2);
    EXPECT_EQ(both.renderersBuilt, 3);
    EXPECT_EQ(both.renderersDrawn, 2 + 3);
    EXPECT_EQ(both.renderersCulled, 2);
}

TEST_F(CameraCulling, HiddenAndDisabledRenderersDrawNothing) {
    AddCamera({0, 0, -10}, 10.0f);
    SpriteRenderer& blinking = AddRectangle(sprite, {}, {2, 2}, Color::White());
    blinking.SetSharedMaterial(std::make_shared<Material>("Snake", ShaderKind::SpriteBrightness));
    SpriteRenderer& disabled = AddRectangle(sprite, {}, {2, 2}, Color::White());
    disabled.SetEnabled(false);
    EXPECT_EQ(Frame().renderersDrawn, 1);

    MaterialPropertyBlock block;
    blinking.GetPropertyBlock(block);
    block.SetFloat("_FloatC", 0.0f);
    blinking.SetPropertyBlock(block);
    EXPECT_EQ(Frame().renderersDrawn, 0);
}

TEST_F(CameraCulling, ReleasedTargetTextureSkipsTheCamera) {
    Camera& camera = AddCamera({}, 5.0f);
    RenderTexture target = RenderTexture::Create(backend, {32, 16}, "Preview");
    camera.SetTargetTexture(target);
    EXPECT_EQ(camera.PixelWidth(), 32);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(Frame().cameras, 1);
    target.Release(backend);
    const RenderFrameStats& stats = Frame();
    EXPECT_EQ(stats.cameras, 0);
    EXPECT_EQ(stats.skippedCameras, 1);
    camera.ClearTargetTexture();
    EXPECT_EQ(camera.PixelWidth(), 200) << "back on the screen";
}

TEST_F(CameraCulling, ParticleEffectDrawsWhileAliveAndNotifiesWhenStopped) {
    AddCamera({0, 0, -10}, 10.0f);
    ParticleEffectSettings settings;
    settings.duration = 0.5f;
    settings.loop = false;
    settings.startLifetime = {0.25f, 0.25f};
    settings.startSpeed = {1.0f, 1.0f};
    settings.startSize = {0.5f, 0.5f};
    settings.emissionRate = 20.0f;
    settings.randomSeed = 5;
    ParticleEffect& effect = scene.CreateGameObject("Death").AddComponent<ParticleEffect>(settings);
    int stopped = 0;
    effect.Stopped().Subscribe([&] { ++stopped; });
    EXPECT_TRUE(effect.IsPlaying()) << "plays when enabled";

    int framesWithParticles = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const RenderFrameStats& stats = Frame();
        if (stats.renderersDrawn > 0) ++framesWithParticles;
    }
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_GT(framesWithParticles, 30);  // 0.5 s of emission plus the last particles' lives
    EXPECT_LT(framesWithParticles, 50);
}

}  // namespace
}  // namespace engine::test
