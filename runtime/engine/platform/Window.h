// The game's desktop window: a resizable SDL2 window and its event pump. Every raw SDL event is
// offered to subscribers (the input layer) before the window reacts to quit, resize and its own keys.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/platform/SdlPointers.h"
#include "runtime/engine/platform/SdlSubsystem.h"
#include "runtime/engine/platform/WindowPlacement.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

struct WindowSettings {
    std::string title = "Snake Arena";
    PixelSize size{1280, 720};         // wanted client size; shrunk to fit the display's usable area
    std::filesystem::path iconFile;    // PNG shown by the desktop for the window; empty or unreadable = none
};

class Window {
public:
    // Initialises SDL video and opens the window. Null (logged) when there is no display or SDL fails.
    // SDL's display-less drivers ("offscreen", "dummy") count as no display unless SDL_VIDEODRIVER
    // names them: a window nobody can see is a failure, not a run.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);

    // Drains SDL's event queue. Main thread only; call once at the start of a frame.
    void PollEvents();
    // Sleeps until an event arrives or the timeout passes, then drains the queue like PollEvents.
    void WaitEvents(int timeoutMilliseconds);

    // Borderless fullscreen on the window's display, and back. Alt+Enter and F11 call it.
    void ToggleFullscreen();
    bool IsFullscreen() const;

    // True once the user asked to close the window (or SDL sent quit); stays true.
    bool CloseRequested() const { return m_CloseRequested; }
    // Client area in window coordinates (mouse positions use these; the renderer's pixels may differ
    // on high-DPI screens).
    PixelSize Size() const { return m_Size; }
    SDL_Window* Handle() const { return m_Window.get(); }
    Uint32 Id() const { return SDL_GetWindowID(m_Window.get()); }

    // Every SDL event in arrival order, during PollEvents.
    Signal<const SDL_Event&> RawEvent;
    // The new client size after the user or the system resized the window.
    Signal<PixelSize> Resized;

private:
    Window(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window, PixelSize size);
    void React(const SDL_Event& event);  // quit, resize and the fullscreen keys

    std::unique_ptr<SdlSubsystem> m_Video;  // declared first: outlives the window
    SdlWindowPtr m_Window;
    PixelSize m_Size;
    bool m_CloseRequested = false;
};

}  // namespace engine
