// Shared helpers for the UI tests: a frame-loop fixture with a screen, the render system and a UI
// system on a backend that records every draw, and helpers to make canvases, UI objects and cameras.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UISystem.h"

namespace engine::test {

// One DrawGeometry call as the backend saw it, with the clip rectangle in force.
struct RecordedDraw {
    std::vector<Vertex> vertices;
    std::vector<RenderIndex> indices;
    TextureId texture;
    BlendMode blend = BlendMode::Alpha;
    std::optional<PixelRect> clip;
};

class RecordingBackend : public NullRenderBackend {
public:
    using NullRenderBackend::NullRenderBackend;

    bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, TextureId texture,
                      BlendMode blend) override {
        if (!NullRenderBackend::DrawGeometry(vertices, indices, texture, blend)) return false;
        draws.push_back({{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, texture, blend, m_Clip});
        return true;
    }
    void SetClipRect(PixelRect rect) override { m_Clip = rect; }
    void ClearClipRect() override { m_Clip.reset(); }

    std::vector<RecordedDraw> draws;

private:
    std::optional<PixelRect> m_Clip;
};

class UITest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(kStep);
    }
    void TearDown() override { Time::Reset(); }

    // A root overlay canvas filling the screen.
    Canvas& CreateCanvas(const std::string& name = "Canvas") {
        GameObject& object = scene.CreateGameObject(name);
        return object.AddComponent<Canvas>();
    }
    // A camera showing `halfHeight` world units above and below `position` (x, y) on the 800 x 600 output.
    Camera& CreateCamera(Vector3 position, float halfHeight) {
        GameObject& object = scene.CreateGameObject("Camera");
        object.transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(halfHeight);
        return camera;
    }
    // A root canvas drawn by `camera`.
    Canvas& CreateCameraCanvas(const std::string& name, Camera& camera) {
        Canvas& canvas = CreateCanvas(name);
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        return canvas;
    }
    // A UI object (with a RectTransform) under `parent`.
    RectTransform& CreateUI(const std::string& name, Transform& parent, Vector2 size = {100, 100}) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    void SetScreen(int width, int height) { screen.SetResolution(width, height, false); }
    // The UI stage and the Render stage of one frame.
    void Frame() {
        backend.draws.clear();
        loop.Step(kStep);
    }

    FrameLoop loop;
    Scene& scene = loop.ActiveScene();
    Screen screen{800, 600};
    RecordingBackend backend{PixelSize{800, 600}};
    RenderSystem render{backend, &loop};
    UISystem ui{loop, backend, screen, &render};
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float eps, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
}

}  // namespace engine::test
