// Window creation (video first, then the window) and the event pump that fans SDL events out to
// subscribers and tracks quit and size.
#include "runtime/engine/platform/Window.h"

#include "runtime/engine/core/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const std::string& title, PixelSize size) {
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->IsReady()) {
        Log::Error("window: SDL video is not available (no display?)");
        return nullptr;
    }
    SdlWindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(std::string("window: cannot open '") + title + "': " + SDL_GetError());
        return nullptr;
    }
    Log::Info(std::string("window: SDL video driver '") + SDL_GetCurrentVideoDriver() + "'");
    PixelSize actual;
    SDL_GetWindowSize(window.get(), &actual.width, &actual.height);
    return std::unique_ptr<Window>(new Window(std::move(video), std::move(window), actual));
}

Window::Window(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window, PixelSize size)
    : m_Video(std::move(video)), m_Window(std::move(window)), m_Size(size) {}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        RawEvent.Emit(event);
        if (event.type == SDL_QUIT) {
            m_CloseRequested = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                   event.window.windowID == SDL_GetWindowID(m_Window.get())) {
            const PixelSize size{event.window.data1, event.window.data2};
            if (size != m_Size) {
                m_Size = size;
                Resized.Emit(size);
            }
        }
    }
}

}  // namespace engine
