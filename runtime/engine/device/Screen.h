// The screen as the game sees it: size in pixels, resolution requests, density, safe area and
// orientation, with notices when they change. The window layer feeds it; headless runs set it by hand.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "runtime/engine/core/Signal.h"

namespace engine {

// Landscape when the screen is wider than high; a square screen counts as portrait.
enum class ScreenOrientation { Portrait, Landscape };

// Pixels, origin bottom-left, y up (the same space as input positions).
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

struct Resolution {
    int Width = 0;
    int Height = 0;
    bool FullScreen = false;
    bool operator==(const Resolution&) const = default;
};

// Main thread only.
class Screen {
public:
    static constexpr float DefaultDpi = 96.0f;  // answered when no display can be asked

    explicit Screen(int width = 1280, int height = 720);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The newest live screen (the running engine's, or a test's); nullptr when none exists. For
    // components that follow the screen's shape without being handed it (orientation layouts).
    static Screen* Current() { return s_Instances.empty() ? nullptr : s_Instances.back(); }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    ScreenOrientation Orientation() const { return OrientationOf(m_Width, m_Height); }
    // What the window shows now: its size and whether it fills the display.
    Resolution CurrentResolution() const { return {m_Width, m_Height, m_FullScreen}; }

    // Asks for a new size. With a hook set (the window layer's), the request goes to it and takes
    // effect when the window reports back through OnWindowResized; without one (headless) it takes
    // effect at once. A size of 0 or less is refused with an error log and false.
    bool SetResolution(int width, int height, bool fullScreen);
    std::optional<Resolution> LastRequestedResolution() const { return m_LastRequest; }
    void SetResolutionHook(std::function<void(const Resolution&)> hook) { m_ResolutionHook = std::move(hook); }

    // Dots per inch of the window's display as SDL reports it once video is up; DefaultDpi otherwise.
    float Dpi() const;

    // The part of the screen not covered by notches or rounded corners: the whole screen on the desktop
    // unless insets are set (tests use them to simulate a notch). Insets are pixels from each edge.
    ScreenRect SafeArea() const;
    void SetSafeAreaInsets(float left, float top, float right, float bottom);

    // Called by the window layer when the drawable size, the full-screen state or the display changes.
    void OnWindowResized(int width, int height);
    void OnFullScreenChanged(bool fullScreen) { m_FullScreen = fullScreen; }
    void OnDisplayChanged(int displayIndex) { m_DisplayIndex = displayIndex; }

    // Fired after the whole change is applied, so a handler reads a consistent screen; for one resize
    // in this order: size, safe area, orientation.
    Signal<int, int>& SizeChanged() { return m_SizeChanged; }
    Signal<const ScreenRect&>& SafeAreaChanged() { return m_SafeAreaChanged; }
    Signal<ScreenOrientation>& OrientationChanged() { return m_OrientationChanged; }

private:
    static ScreenOrientation OrientationOf(int width, int height) {
        return width > height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
    struct Insets {
        float Left = 0.0f, Top = 0.0f, Right = 0.0f, Bottom = 0.0f;
    };
    // Applies a new size and insets, then fires the notices for what changed.
    void Change(int width, int height, Insets insets);

    static inline std::vector<Screen*> s_Instances;

    int m_Width;
    int m_Height;
    bool m_FullScreen = false;
    int m_DisplayIndex = 0;
    Insets m_Insets;
    std::optional<Resolution> m_LastRequest;
    std::function<void(const Resolution&)> m_ResolutionHook;
    Signal<int, int> m_SizeChanged;
    Signal<const ScreenRect&> m_SafeAreaChanged;
    Signal<ScreenOrientation> m_OrientationChanged;
};

}  // namespace engine
