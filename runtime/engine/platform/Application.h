// The runner of the game's main loop: opens the window (or none, headless), owns the render backend,
// and calls one frame callback per frame between BeginFrame and EndFrame, with pacing and screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/engine/platform/Window.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RgbaImage.h"

namespace engine {

struct ApplicationSettings {
    bool headless = false;            // no window, no SDL video; frames run as fast as they can
    std::int64_t frameLimit = 0;      // stop after this many frames; 0 = until the window closes or Quit
    bool fixedStep = false;           // every frame's delta time is exactly 1 / 60 s
    std::string screenshotPath;       // PNG of the last frame written at the end; empty = none
    WindowSettings window;            // its size is also the headless output's size
    Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};
    int targetFrameRate = 60;         // frames per second at most in a window (on top of vsync)
};

struct FrameContext {
    std::int64_t frameIndex;   // 0 for the first frame
    double deltaTime;          // seconds since the previous frame (unscaled, unclamped); 1/60 when fixed
    RenderBackend& renderer;   // the frame is begun on it: draw, but do not Begin/End frames
    PixelSize outputSize;      // the output's size this frame, in pixels
};

struct RunSummary {
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
    bool screenshotFailed = false;  // a screenshot was asked for and could not be written
    bool failed = false;            // the run was ended by QuitOnError
};

class Application {
public:
    using FrameCallback = std::function<void(const FrameContext&)>;

    // Null (logged) when the window or the renderer cannot be made.
    static std::unique_ptr<Application> Create(const ApplicationSettings& settings);
    ~Application();

    // The one hook for the game's frame pipeline; replaces any previous callback.
    void SetFrameCallback(FrameCallback callback) { m_FrameCallback = std::move(callback); }
    // Ends the loop after the current frame.
    void Quit() { m_QuitRequested = true; }
    // Ends the loop after the current frame as a failed run (the executable exits non-zero).
    void QuitOnError() {
        m_Failed = true;
        Quit();
    }
    // While paused (minimised, or another window has the focus) no frames run: the loop sleeps on the
    // window's events, and the first frame after it gets one frame period as its delta.
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }
    bool IsHeadless() const { return !m_Window; }

    // Whether the frame being run is drawn. Headless with a screenshot the software renderer's pixels
    // are only seen in a picture that is written: the last frame's (the frame limit's, or one in which
    // Quit was asked so far) and any a ScreenCapture request asks for; other frames skip drawing. A
    // window and the null backend draw every frame. The frame's drawing asks it once; a true answer is
    // remembered for the end of the run.
    bool DrawsThisFrame();
    // Draws the state as it stands into the output, outside a frame: the end of a run whose last frame
    // was not drawn (Quit asked after its drawing) has it drawn before the screenshot is written.
    void SetRedrawCallback(std::function<void()> redraw) { m_Redraw = std::move(redraw); }

    RenderBackend& Renderer() { return *m_Renderer; }
    // Null when headless.
    Window* GetWindow() { return m_Window.get(); }

    // Runs frames until the frame limit, the window closing or Quit, then writes the screenshot.
    RunSummary Run();

private:
    Application(const ApplicationSettings& settings, std::unique_ptr<Window> window,
                std::unique_ptr<RenderBackend> renderer);
    bool WriteScreenshot();

    ApplicationSettings m_Settings;
    std::unique_ptr<Window> m_Window;          // declared before the renderer, which draws into it
    std::unique_ptr<RenderBackend> m_Renderer;
    bool m_QuitRequested = false;
    bool m_Failed = false;
    bool m_Paused = false;
    FrameCallback m_FrameCallback;
    std::function<void()> m_Redraw;
    std::int64_t m_FrameIndex = 0;       // of the frame being run
    bool m_FrameDrawn = false;           // DrawsThisFrame answered true in the frame run last
    RgbaImage m_LastFrame;                     // windowed screenshots: each frame read back before present
    RgbaImage m_Requested;                     // frames a ScreenCapture request asked for
};

}  // namespace engine
