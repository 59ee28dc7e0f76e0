// Window size fitting and the fullscreen keys.
#include "runtime/engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Room left for the title bar and borders, which the usable area does not subtract.
constexpr int kFrameMargin = 64;

}  // namespace

PixelSize FitWindowSize(PixelSize wanted, PixelSize usable) {
    if (usable.IsEmpty() || wanted.IsEmpty()) return wanted;
    const double roomWidth = std::max(usable.width - kFrameMargin, kMinimumWindowSize.width);
    const double roomHeight = std::max(usable.height - kFrameMargin, kMinimumWindowSize.height);
    const double scale = std::min({1.0, roomWidth / wanted.width, roomHeight / wanted.height});
    return {std::max(static_cast<int>(std::lround(wanted.width * scale)), kMinimumWindowSize.width),
            std::max(static_cast<int>(std::lround(wanted.height * scale)), kMinimumWindowSize.height)};
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat != 0) return false;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_F11) return true;
    return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace engine
