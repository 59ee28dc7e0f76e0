// The game's desktop window: a resizable SDL2 window and its event pump. Every raw SDL event is
// offered to subscribers (the input layer) before the window reacts to quit and resize itself.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/platform/SdlPointers.h"
#include "runtime/engine/platform/SdlSubsystem.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

class Window {
public:
    // Initialises SDL video and opens the window. Null (logged) when there is no display or SDL fails.
    static std::unique_ptr<Window> Create(const std::string& title, PixelSize size);

    // Drains SDL's event queue. Main thread only; call once at the start of a frame.
    void PollEvents();

    // True once the user asked to close the window (or SDL sent quit); stays true.
    bool CloseRequested() const { return m_CloseRequested; }
    // Client area in window coordinates (mouse positions use these; the renderer's pixels may differ
    // on high-DPI screens).
    PixelSize Size() const { return m_Size; }
    SDL_Window* Handle() const { return m_Window.get(); }

    // Every SDL event in arrival order, during PollEvents.
    Signal<const SDL_Event&> RawEvent;
    // The new client size after the user or the system resized the window.
    Signal<PixelSize> Resized;

private:
    Window(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window, PixelSize size);

    std::unique_ptr<SdlSubsystem> m_Video;  // declared first: outlives the window
    SdlWindowPtr m_Window;
    PixelSize m_Size;
    bool m_CloseRequested = false;
};

}  // namespace engine
