// Cameras and culling through the render system on the null backend: the main camera, culling masks
// by object layer, view culling (and what it keeps of each renderer), hidden renderers, and a particle
// effect's stopped notice in frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/render/ShaderProperty.h"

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

// The cull reads what the draw list keeps of each renderer (its box, material, layer): every change
// of those must reach it, or a renderer that came into view stays culled (or one that left is drawn).
TEST_F(CameraCulling, ChangesOfShapeMaterialAndLayerReachTheCull) {
    Camera& camera = AddCamera({0, 0, -10}, 10.0f);  // sees x in [-20, 20]
    camera.SetCullingMask(1 << 8);
    Sprite leftPivot = sprite;
    leftPivot.pivot = {0.0f, 0.5f};
    Sprite wide = sprite;
    wide.pixelsPerUnit = 0.5f;  // 8 units wide when drawn at its own size
    const auto ring = [](Material& material) {
        material.SetKind(ShaderKind::CircleRing);
        material.SetFloat(ShaderProperty::kRadius, 30.0f);
    };
    struct Case {
        const char* change;
        float x;
        int layer;
        std::function<void(SpriteRenderer&)> apply;
        int builtAfter;
    };
    const Case cases[] = {
        {"draw size", 22.5f, 8, [](SpriteRenderer& r) { r.SetSize({8, 2}); }, 1},
        {"flip", 21.5f, 8, [&](SpriteRenderer& r) {
             r.SetSprite(leftPivot);
             r.SetFlipX(true);
         }, 1},
        {"sprite", 22.5f, 8, [&](SpriteRenderer& r) {
             r.SetDrawMode(SpriteDrawMode::Simple);
             r.SetSprite(wide);
         }, 1},
        {"shared material", 22.5f, 8, [&](SpriteRenderer& r) {
             auto material = std::make_shared<Material>();
             r.SetSharedMaterial(material);
             ring(*material);
         }, 1},
        {"own material", 22.5f, 8, [&](SpriteRenderer& r) { ring(r.GetMaterial()); }, 1},
        {"layer shown", 0.0f, 0, [](SpriteRenderer& r) { r.gameObject().SetLayer(8); }, 1},
        {"moved into view", 22.5f, 8, [](SpriteRenderer& r) { r.transform().SetPosition({10, 0, 0}); }, 1},
    };
    for (const Case& c : cases) {
        SpriteRenderer& renderer = AddRectangle(sprite, {c.x, 0, 0}, {2, 2}, Color::White(), "Default", 0, c.layer);
        EXPECT_EQ(Frame().renderersBuilt, 0) << c.change;
        c.apply(renderer);
        EXPECT_EQ(Frame().renderersBuilt, c.builtAfter) << c.change;
        renderer.SetEnabled(false);
    }

    // And back: a shown renderer whose layer is no longer shown is left out.
    SpriteRenderer& shown = AddRectangle(sprite, {}, {2, 2}, Color::White(), "Default", 0, 8);
    EXPECT_EQ(Frame().renderersBuilt, 1);
    shown.gameObject().SetLayer(0);
    EXPECT_EQ(Frame().renderersBuilt, 0);
}

TEST_F(CameraCulling, CullEntriesFollowTheirRenderersWhenTheListCloses) {
    AddCamera({0, 0, -10}, 10.0f);
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 150; ++i)  // every third out of view
        all.push_back(&AddRectangle(sprite, {i % 3 == 0 ? 30.0f : 0.0f, 0, 0}, {1, 1}, Color::White()));
    EXPECT_EQ(Frame().renderersBuilt, 100);
    for (int i = 0; i < 150; i += 2) all[i]->SetEnabled(false);  // enough holes to close them
    EXPECT_EQ(Frame().renderersBuilt, 50);
    EXPECT_EQ(RenderWorld::Renderers().size(), 75u) << "compacted";
    all[3]->SetSize({30, 1});  // moved to a new place in the list: its entry there changes
    EXPECT_EQ(Frame().renderersBuilt, 51);
}

}  // namespace
}  // namespace engine::test
