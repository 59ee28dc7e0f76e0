// The process-wide lists the UI system walks each frame (enabled canvases, layout groups, safe-area
// fitters), the screen the root canvases fill and the UI system's fonts. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "runtime/engine/device/Screen.h"
#include "runtime/engine/math/Vector2.h"

namespace engine {

class Canvas;
class LayoutGroup;
class SafeAreaFitter;

namespace detail {

class UIFonts;

// Components join in OnEnable and leave in OnDisable, which always runs before they are freed, so
// the lists never hold a freed component. Lists keep the order of joining.
struct UIRegistry {
    static UIRegistry& Get();

    template <class T> static void Join(std::vector<T*>& list, T* item) { list.push_back(item); }
    template <class T> static void Leave(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<Canvas*> canvases;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<SafeAreaFitter*> safeAreaFitters;
    // Screen pixels; set by the UI system from the engine's Screen each frame.
    Vector2 screenSize{1280.0f, 720.0f};
    ScreenRect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    // The running UI system's fonts; null when there is none (texts then build no mesh).
    UIFonts* fonts = nullptr;
};

}  // namespace detail
}  // namespace engine
