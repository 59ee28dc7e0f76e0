// The main loop. Backends: a window gets the SDL renderer; headless gets the null backend, or the
// offscreen software renderer when a screenshot is wanted. Headless never touches SDL video.
#include "runtime/engine/platform/Application.h"

#include <chrono>
#include <thread>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/FramePacer.h"
#include "runtime/engine/platform/ScreenCapture.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;

constexpr double FixedStepSeconds = 1.0 / 60.0;
// How long a paused loop sleeps on the window's events before looking at quit again.
constexpr int PausedWaitMilliseconds = 250;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

std::unique_ptr<Application> Application::Create(const ApplicationSettings& settings) {
    if (settings.headless) {
        std::unique_ptr<RenderBackend> renderer;
        if (settings.screenshotPath.empty()) {
            renderer = std::make_unique<NullRenderBackend>(settings.window.size);
        } else {
            renderer = SdlRenderBackend::CreateOffscreen(settings.window.size);
        }
        if (!renderer) return nullptr;
        return std::unique_ptr<Application>(new Application(settings, nullptr, std::move(renderer)));
    }
    std::unique_ptr<Window> window = Window::Create(settings.window);
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderBackend> renderer = SdlRenderBackend::CreateForWindow(window->Handle(), true);
    if (!renderer) return nullptr;
    return std::unique_ptr<Application>(new Application(settings, std::move(window), std::move(renderer)));
}

Application::Application(const ApplicationSettings& settings, std::unique_ptr<Window> window,
                         std::unique_ptr<RenderBackend> renderer)
    : m_Settings(settings), m_Window(std::move(window)), m_Renderer(std::move(renderer)) {}

Application::~Application() = default;

RunSummary Application::Run() {
    RunSummary summary;
    const bool captureEachFrame = m_Window && !m_Settings.screenshotPath.empty();
    const Clock::time_point start = Clock::now();
    FramePacer pacer(m_Settings.targetFrameRate, start);

    while (!m_QuitRequested && (m_Settings.frameLimit <= 0 || summary.frames < m_Settings.frameLimit)) {
        if (m_Window) {
            m_Window->PollEvents();
            // Nothing changes on screen while paused: sleep on the events until one ends the pause.
            const bool wasPaused = m_Paused;
            while (m_Paused && !m_QuitRequested && !m_Window->CloseRequested()) m_Window->WaitEvents(PausedWaitMilliseconds);
            if (wasPaused) pacer.Resume(Clock::now());
            if (m_Window->CloseRequested() || m_QuitRequested) break;
        }
        const double measured = pacer.BeginFrame(Clock::now());
        const double delta = m_Settings.fixedStep ? FixedStepSeconds : measured;

        m_FrameIndex = summary.frames;
        m_FrameDrawn = false;
        const PixelSize outputSize = m_Renderer->BeginFrame(m_Settings.clearColor);
        if (m_FrameCallback) m_FrameCallback(FrameContext{summary.frames, delta, *m_Renderer, outputSize});
        m_Renderer->SetRenderTarget({});  // a frame ends on the output, whatever the callback left set
        if (captureEachFrame && !m_Renderer->ReadPixels(m_LastFrame)) m_LastFrame = {};
        // Screenshots the frame asked for, from the finished frame before it is presented.
        if (!ScreenCapture::Pending().empty()) {
            if (!m_Renderer->ReadPixels(m_Requested)) m_Requested = {};
            ScreenCapture::WritePending(m_Requested);
        }
        m_Renderer->EndFrame();
        ++summary.frames;

        // A cap on top of vsync: vsync alone does not hold back a hidden window or a display driver
        // without it. Headless runs go as fast as they can.
        if (m_Window) std::this_thread::sleep_until(pacer.NextFrameAt(Clock::now()));
    }
    summary.wallSeconds = SecondsBetween(start, Clock::now());
    summary.failed = m_Failed;
    if (!m_Settings.screenshotPath.empty()) {
        if (!m_Window && !m_FrameDrawn && m_Redraw) m_Redraw();
        summary.screenshotFailed = !WriteScreenshot();
    }
    return summary;
}

bool Application::DrawsThisFrame() {
    const bool onlyPicturesSeen = !m_Window && !m_Settings.screenshotPath.empty();
    const bool lastFrame = m_QuitRequested || (m_Settings.frameLimit > 0 && m_FrameIndex + 1 >= m_Settings.frameLimit);
    const bool drawn = !onlyPicturesSeen || lastFrame || !ScreenCapture::Pending().empty();
    if (drawn) m_FrameDrawn = true;
    return drawn;
}

bool Application::WriteScreenshot() {
    const std::string& path = m_Settings.screenshotPath;
    bool written = false;
    if (m_Window) {
        // A window's back buffer is gone after present, so the frame was read back before it.
        written = SavePng(m_LastFrame, path);
    } else {
        // The offscreen surface still holds the last frame.
        written = m_Renderer->SavePng(path);
    }
    if (written) Log::Info("screenshot: wrote '" + path + "'");
    return written;
}

}  // namespace engine
