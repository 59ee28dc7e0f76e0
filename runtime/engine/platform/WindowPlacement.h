// The window's size rules, apart from SDL so that they can be checked: fitting the wanted size into
// the display's usable area, the smallest size the game's layouts still work at, and the keys that
// toggle fullscreen.
#pragma once

#include <SDL.h>

#include "runtime/engine/render/RenderTypes.h"

namespace engine {

// Below this the start-up dialog's buttons overlap; the window refuses to shrink further.
inline constexpr PixelSize kMinimumWindowSize{480, 270};

// The wanted size scaled down (aspect kept) to fit `usable` less a margin for the desktop's window
// frame; never below the minimum size. An empty usable area (unknown display) keeps the wanted size.
PixelSize FitWindowSize(PixelSize wanted, PixelSize usable);

// Alt+Enter (either Enter key) or F11, first press only (key repeat ignored).
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

}  // namespace engine
