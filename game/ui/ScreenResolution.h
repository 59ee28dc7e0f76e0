// The screen-resolution switch for the screens, which may not include the start-up that owns the
// resolution service: the start-up links its service here when it starts.
#pragma once

#include <functional>

namespace qk::main {

// Main thread only. Reset with the process state.
class ScreenResolution {
public:
    // Asks for the window or screen size in pixels; true when the screen took the request.
    using Switch = std::function<bool(int width, int height, bool fullScreen)>;

    static void Link(Switch change);
    // False (logged) when nothing is linked or the screen refused the size.
    static bool Set(int width, int height, bool fullScreen);

private:
    static inline Switch s_Switch;
    static const bool s_ResetAdded;
};

}  // namespace qk::main
