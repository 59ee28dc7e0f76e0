// Real pixels: a canvas drawn by the offscreen software renderer, with a rect mask clipping a picture
// larger than it and a half-transparent group over it.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/SdlRenderBackend.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UISystem.h"

namespace engine {
namespace {

// Draws a small canvas through the offscreen backend and checks single pixels of the result. The
// backend is cleared first, one loop step then lets the UI system draw into it, and the pixels are
// read back last. The red picture fills the 40 x 20 screen, so black around the viewport can come
// only from the mask.
TEST(OffscreenUITest, RectMaskClipsPixelsAndGroupsFadeThem) {
    // Time is global state, so it is reset here and again at the end to keep the fixed step from
    // reaching other tests.
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    FrameLoop loop;
    Screen screen{40, 20};
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen({40, 20});
    ASSERT_TRUE(backend);
    // Declared after the loop, backend and screen it is given, so it is destroyed before them.
    UISystem ui{loop, *backend, screen};
    Scene& scene = loop.ActiveScene();

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& viewport = scene.CreateGameObject("Viewport", &canvas.transform());
    viewport.AddComponent<RectTransform>().SetSizeDelta({20, 10});  // pixels x 10..30, y 5..15
    viewport.AddComponent<RectMask2D>();
    GameObject& picture = scene.CreateGameObject("Picture", &viewport.transform());
    picture.AddComponent<RectTransform>().SetSizeDelta({40, 20});
    picture.AddComponent<Image>().SetColor(Color::Red());
    // Parented to the canvas and not to the viewport, so the mask does not clip it.
    GameObject& veil = scene.CreateGameObject("Veil", &canvas.transform());
    RectTransform& veilRect = veil.AddComponent<RectTransform>();
    veilRect.SetSizeDelta({8, 20});
    veilRect.SetAnchoredPosition({-16, 0});  // pixels x 0..8
    veil.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    veil.AddComponent<Image>().SetColor(Color::White());

    backend->BeginFrame(Color::Black());
    loop.Step(1.0f / 60.0f);
    RgbaImage pixels;
    ASSERT_TRUE(backend->ReadPixels(pixels));
    EXPECT_EQ(pixels.PixelAt(10, 5), (Color32{255, 0, 0, 255})) << "the mask's first pixel";
    // The covered ranges exclude their upper bound: 10..30 by 5..15 ends at pixel (29, 14), and x
    // = 30 is already outside.
    EXPECT_EQ(pixels.PixelAt(29, 14), (Color32{255, 0, 0, 255})) << "its last pixel";
    EXPECT_EQ(pixels.PixelAt(9, 10), (Color32{0, 0, 0, 255})) << "left of the mask";
    EXPECT_EQ(pixels.PixelAt(30, 10), (Color32{0, 0, 0, 255})) << "right of the mask";
    EXPECT_EQ(pixels.PixelAt(20, 4), (Color32{0, 0, 0, 255})) << "above the mask";
    // Half of 255 is 127.5; the tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(pixels.PixelAt(3, 10).r, 128, 2) << "white at half alpha over black";
    Time::Reset();
}

}  // namespace
}  // namespace engine
