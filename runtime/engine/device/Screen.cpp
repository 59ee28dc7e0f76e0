// Screen state and its change notices; the display density is read from SDL when video is up.
#include "runtime/engine/device/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "runtime/engine/core/Log.h"

namespace engine {

Screen::Screen(int width, int height) : m_Width(width), m_Height(height) {
    assert(width > 0 && height > 0);
    s_Instances.push_back(this);
}

Screen::~Screen() { std::erase(s_Instances, this); }

bool Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused: sizes must be above 0");
        return false;
    }
    const Resolution request{width, height, fullScreen};
    m_LastRequest = request;
    if (m_ResolutionHook) {
        m_ResolutionHook(request);
        return true;
    }
    m_FullScreen = fullScreen;
    Change(width, height, m_Insets);
    return true;
}

float Screen::Dpi() const {
    float diagonal = 0.0f;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDisplayDPI(m_DisplayIndex, &diagonal, nullptr, nullptr) == 0 &&
        diagonal > 0.0f)
        return diagonal;
    return DefaultDpi;
}

ScreenRect Screen::SafeArea() const {
    const float width = static_cast<float>(m_Width);
    const float height = static_cast<float>(m_Height);
    // Insets larger than the screen leave an empty area at the clamped corner, never a negative size.
    const float left = std::clamp(m_Insets.Left, 0.0f, width);
    const float bottom = std::clamp(m_Insets.Bottom, 0.0f, height);
    return {left, bottom, std::max(0.0f, width - left - std::max(0.0f, m_Insets.Right)),
            std::max(0.0f, height - bottom - std::max(0.0f, m_Insets.Top))};
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    Change(m_Width, m_Height, {left, top, right, bottom});
}

void Screen::OnWindowResized(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window keeps the last real size
    Change(width, height, m_Insets);
}

void Screen::Change(int width, int height, Insets insets) {
    const ScreenRect oldSafeArea = SafeArea();
    const ScreenOrientation oldOrientation = Orientation();
    const bool sizeChanged = width != m_Width || height != m_Height;
    m_Width = width;
    m_Height = height;
    m_Insets = insets;
    // Values are read again at each notice: a handler may itself have changed the screen.
    if (sizeChanged) m_SizeChanged.Emit(m_Width, m_Height);
    if (SafeArea() != oldSafeArea) m_SafeAreaChanged.Emit(SafeArea());
    if (Orientation() != oldOrientation) m_OrientationChanged.Emit(Orientation());
}

}  // namespace engine
