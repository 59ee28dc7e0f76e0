// Which frames a headless run draws: with a screenshot only those whose picture is written (the last,
// and those a capture request asks for), and the written picture is the last frame's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/platform/ScreenCapture.h"
#include "runtime/engine/render/RgbaImage.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr int kNone = -1;

struct DrawingCase {
    const char* name;
    bool screenshot;
    std::int64_t frameLimit;  // 0: until Quit
    int quitInLateUpdate;     // frame index, or kNone
    int quitAtEndOfFrame;     // frame index, or kNone
    int captureRequested;     // frame index, or kNone
    std::vector<std::string> drawn;  // "N" drawn in frame N; "N after" drawn after the loop, N the last frame
};

// A red level per frame, so that the picture names the frame it was drawn in.
Color FrameColor(int frame) { return Color{static_cast<float>(frame + 1) / 16.0f, 0.0f, 0.0f, 1.0f}; }

class HeadlessDrawing : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(HeadlessDrawing, DrawsOnlyTheFramesWhosePictureIsKept) {
    const DrawingCase& c = GetParam();
    support::TempFolder folder;
    EngineSettings settings;
    settings.silent = true;
    settings.application.headless = true;
    settings.application.frameLimit = c.frameLimit;
    settings.application.window.size = {64, 36};
    if (c.screenshot) settings.application.screenshotPath = (folder.Path() / "last.png").string();
    const auto engine = Engine::Create(settings);
    ASSERT_NE(engine, nullptr);

    int frame = -1;
    std::vector<std::string> drawn;
    FrameLoop& loop = engine->Loop();
    loop.Stage(FrameStage::Begin).Subscribe([&] { ++frame; });
    loop.Stage(FrameStage::LateUpdate).Subscribe([&] {
        if (frame == c.quitInLateUpdate) engine->Quit();
        if (frame == c.captureRequested) ScreenCapture::CaptureScreenshot((folder.Path() / "asked.png").string());
    });
    loop.Stage(FrameStage::Render).Subscribe([&] {
        drawn.push_back(std::to_string(frame) + (loop.InFrame() ? "" : " after"));
        engine->Renderer().Clear(FrameColor(frame));
    });
    loop.Stage(FrameStage::EndOfFrame).Subscribe([&] {
        if (frame == c.quitAtEndOfFrame) engine->Quit();
    });

    engine->Run();
    EXPECT_EQ(drawn, c.drawn);
    if (!c.screenshot) return;
    RgbaImage picture;
    ASSERT_TRUE(engine->Renderer().ReadPixels(picture));
    const Color32 expected(FrameColor(frame));
    EXPECT_EQ(picture.PixelAt(0, 0).r, expected.r) << "the picture is not the last frame's";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeadlessDrawing,
    ::testing::Values(
        DrawingCase{"NoScreenshotDrawsEveryFrame", false, 3, kNone, kNone, kNone, {"0", "1", "2"}},
        DrawingCase{"FrameLimitDrawsTheLast", true, 5, kNone, kNone, kNone, {"4"}},
        DrawingCase{"QuitBeforeDrawingDrawsThatFrame", true, 0, 2, kNone, kNone, {"2"}},
        DrawingCase{"QuitAfterDrawingRedrawsAtTheEnd", true, 0, kNone, 2, kNone, {"2 after"}},
        DrawingCase{"CaptureRequestDrawsItsFrame", true, 5, kNone, kNone, 1, {"1", "4"}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
