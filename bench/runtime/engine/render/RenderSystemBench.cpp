// A battle frame's world drawing: 30,000 sprite renderers (snake body segments) built, culled against
// the battle camera and submitted through the render queue into the null backend. Two layouts: the
// segments spread over the whole map (most culled) and all of them in view (the worst case).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kSegments = 30000;
constexpr float kMapSize = 15360.0f;     // world units across the battle map
constexpr float kCameraSize = 450.0f;    // the battle camera's orthographic size

void BM_RenderSystemFrame(benchmark::State& state) {
    const bool allInView = state.range(0) != 0;
    NullRenderBackend backend({1280, 720});
    const std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    Sprite segment;
    segment.texture = backend.CreateTexture({64, 64}, pixels);
    segment.textureSize = {64, 64};
    segment.rect = {0, 0, 64, 64};
    segment.pixelsPerUnit = 1.0f;

    Scene scene("Battle");
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({kMapSize * 0.5f, kMapSize * 0.5f, -10.0f});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(kCameraSize);

    // Snakes of 148 segments laid along random walks; segments of one snake share its texture.
    RandomStream random(1);
    Transform& root = scene.CreateGameObject("SnakeBodyPool").transform();
    const float spread = allInView ? kCameraSize : kMapSize * 0.5f;
    Vector2 head;
    for (int i = 0; i < kSegments; ++i) {
        if (i % 148 == 0) head = {kMapSize * 0.5f + random.Range(-spread, spread), kMapSize * 0.5f + random.Range(-spread, spread)};
        head += random.OnUnitCircle() * 20.0f;
        GameObject& body = scene.CreateGameObject("Body", &root);
        body.transform().SetLocalPosition({head.x, head.y, 0.0f});
        body.transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, random.Range(0.0f, 360.0f)));
        SpriteRenderer& renderer = body.AddComponent<SpriteRenderer>(segment);
        renderer.SetSortingOrder(-(i % 148));
    }

    RenderSystem system(backend, nullptr);
    for (auto _ : state) {
        backend.BeginFrame(Color::Black());
        system.Render();
        backend.EndFrame();
    }
    const RenderFrameStats& stats = system.LastFrame();
    state.counters["drawn"] = static_cast<double>(stats.renderersDrawn);
    state.counters["culled"] = static_cast<double>(stats.renderersCulled);
    state.counters["drawCalls"] = static_cast<double>(stats.queue.drawCalls);
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_RenderSystemFrame)->ArgName("allInView")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
