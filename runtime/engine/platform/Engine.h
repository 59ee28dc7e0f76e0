// The engine's root for a run: the window and renderer (Application), the frame loop, and the
// services that live for the whole run (input, screen, trigger physics, audio, web), wired to each other once here.
#pragma once

#include <filesystem>
#include <memory>

#include <SDL.h>

#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/platform/Application.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/ui/UISystem.h"
#include "runtime/engine/web/WebService.h"

namespace engine {

struct EngineSettings {
    ApplicationSettings application;
    bool silent = false;  // no audio device (headless runs play into the null backend)
    std::filesystem::path assetFolder;  // the installed asset folder ("Assets/..." paths map into it)
    // Every frame starts once the asset worker has read all that earlier frames asked for, so a scripted
    // fixed-step run sees its forms and sprites at the same frames however busy the machine is.
    bool settleLoads = false;
};

class Engine {
public:
    // Null (logged) when the window or renderer cannot be made. The new engine becomes Current().
    static std::unique_ptr<Engine> Create(const EngineSettings& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; nullptr outside a run. Main thread only.
    static Engine* Current() { return s_Current; }

    // Runs frames until the frame limit, the window closing or Quit; then tells the components and
    // services that the application quits (saved data is flushed there).
    RunSummary Run();
    void Quit() { m_Application->Quit(); }
    // Ends the run after this frame as a failure: the executable exits non-zero.
    void QuitOnError() { m_Application->QuitOnError(); }
    // No window: nobody can answer a dialog.
    bool IsHeadless() const { return m_Application->IsHeadless(); }

    FrameLoop& Loop() { return m_Loop; }
    // One frame of the given length, as the application's frames run it (loads settled first when
    // the settings ask): for drivers that step the engine themselves, such as test worlds.
    void Step(float deltaTime);
    Physics2D& Physics() { return m_Physics; }
    Input& GetInput() { return m_Input; }
    Screen& GetScreen() { return m_Screen; }
    AudioSystem& Audio() { return *m_Audio; }
    WebService& Web() { return m_Web; }
    RenderBackend& Renderer() { return m_Application->Renderer(); }
    // Null when headless.
    Window* GetWindow() { return m_Application->GetWindow(); }
    RenderSystem& Render() { return m_Render; }
    AssetSystem& Assets() { return *m_Assets; }
    // Layout, canvases and their drawing (camera canvases through the render system).
    UISystem& UI() { return *m_UI; }
    // The output size of the frame being run (the window's or the offscreen target's).
    PixelSize OutputSize() const { return m_OutputSize; }

private:
    Engine(std::unique_ptr<Application> application, std::unique_ptr<AudioSystem> audio,
           const std::filesystem::path& assetFolder);
    void WireWindow(Window& window);
    // Minimising and focus loss pause the run (no frames, audio paused, the pause notice, which
    // flushes the saved data); coming back resumes it.
    void OnWindowEvent(Uint8 windowEvent);
    void Frame(const FrameContext& frame);

    static inline Engine* s_Current = nullptr;

    std::unique_ptr<Application> m_Application;
    bool m_SettleLoads = false;
    FrameLoop m_Loop;
    RenderSystem m_Render;  // after the loop and the backend: it leaves the Render stage first
    std::unique_ptr<AssetSystem> m_Assets;  // after the backend: its textures go first
    Input m_Input;
    Screen m_Screen;
    std::unique_ptr<AudioSystem> m_Audio;
    WebService m_Web;
    Physics2D m_Physics{m_Loop};  // after the loop: it leaves the Physics stage before the loop goes
    std::unique_ptr<UISystem> m_UI;  // after the render system: its Render handler runs after the cameras
    PixelSize m_OutputSize;
    bool m_Minimised = false;
    bool m_Focused = true;
};

}  // namespace engine
