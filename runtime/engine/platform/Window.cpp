// Window creation (video first, then the window sized for the display, its icon and minimum size) and
// the event pump that fans SDL events out to subscribers and tracks quit, size and fullscreen.
#include "runtime/engine/platform/Window.h"

#include <string_view>

#include <SDL_image.h>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// SDL falls back to these when no display answers; they draw into memory only.
bool IsDisplaylessDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Asks about display 0, leaving out what the desktop reserves, such as a taskbar. When SDL cannot
// answer, a default PixelSize goes on to FitWindowSize and window creation continues.
PixelSize UsableArea() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
}

// An icon is optional: an empty path is skipped silently, and a file that fails to load costs a
// warning, not the window.
void SetIcon(SDL_Window* window, const std::filesystem::path& iconFile) {
    if (iconFile.empty()) return;
    const SdlSurfacePtr icon(IMG_Load(iconFile.string().c_str()));
    if (!icon) {
        Log::Warning("window: no icon at '" + iconFile.string() + "' (" + IMG_GetError() + ")");
        return;
    }
    // SDL keeps its own copy of the picture, so the surface can be freed when this function
    // returns.
    SDL_SetWindowIcon(window, icon.get());
}

}  // namespace

// Each early return gives back what was made so far: the locals own the video subsystem and the
// window, and the window, declared later, is destroyed before the video it needs.
std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->IsReady()) {
        Log::Error("window: SDL video is not available (no display?)");
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Setting SDL_VIDEODRIVER lets a memory-only driver through: with it set to dummy the run goes
    // on, while the same driver reached by SDL's own fallback is refused.
    if (IsDisplaylessDriver(driver) && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error("window: no display to open a window on (SDL found only its '" + std::string(driver) +
                   "' driver); set DISPLAY or run with --headless");
        return nullptr;
    }
    const PixelSize size = FitWindowSize(settings.size, UsableArea());
    SdlWindowPtr window(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error("window: cannot open '" + settings.title + "': " + SDL_GetError());
        return nullptr;
    }
    Log::Info("window: SDL video driver '" + std::string(driver) + "'");
    SDL_SetWindowMinimumSize(window.get(), kMinimumWindowSize.width, kMinimumWindowSize.height);
    SetIcon(window.get(), settings.iconFile);
    PixelSize actual;
    // Read back after the minimum size is applied, because the window may not have the size that
    // was asked for.
    SDL_GetWindowSize(window.get(), &actual.width, &actual.height);
    return std::unique_ptr<Window>(new Window(std::move(video), std::move(window), actual));
}

Window::Window(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window, PixelSize size)
    : m_Video(std::move(video)), m_Window(std::move(window)), m_Size(size) {}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) React(event);
}

// Sleeps until one event comes or the time is up, then drains whatever else is queued, so a burst
// of events is handled in one call.
void Window::WaitEvents(int timeoutMilliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMilliseconds)) React(event);
    PollEvents();
}

void Window::ToggleFullscreen() {
    // Mode 0 returns to a window. No flag is kept here: IsFullscreen asks SDL each time, so a
    // refused switch leaves nothing out of step.
    const Uint32 mode = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_Window.get(), mode) != 0) Log::Warning(std::string("window: fullscreen: ") + SDL_GetError());
}

// SDL's desktop flag includes the plain fullscreen bit, so the test is true for either kind of
// fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(m_Window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Subscribers get the event before the window acts on it, so they also see the quit event and the
// key press that toggles fullscreen.
void Window::React(const SDL_Event& event) {
    RawEvent.Emit(event);
    if (event.type == SDL_QUIT) {
        // Only noted here; the window stays open until its owner destroys it.
        m_CloseRequested = true;
    } else if (event.type == SDL_KEYDOWN && IsFullscreenToggle(event.key)) {
        ToggleFullscreen();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
               event.window.windowID == Id()) {
        const PixelSize size{event.window.data1, event.window.data2};
        // An event that repeats the known size is dropped. Otherwise m_Size is stored before
        // Resized goes out, so the handlers run with the window already up to date.
        if (size != m_Size) {
            m_Size = size;
            Resized.Emit(size);
        }
    }
}

}  // namespace engine
