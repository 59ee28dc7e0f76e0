// UISystem: the UI's part of the frame. In the UI stage it fits the root canvases to the screen, keeps
// safe-area fitters fitted, runs pending layouts and builds the draw batches; in the Render stage it
// draws them onto the backend's current target.
#pragma once

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/ui/internal/CanvasWalk.h"

namespace engine {

// One per run (the Engine owns it); it must outlive nothing but itself: it unsubscribes from the
// loop's stages when destroyed. Main thread only.
//
// Draw order within the Render stage: handlers run in subscription order, so world renderers that
// subscribe before the UI system draw under every canvas. A world renderer that sorts with the camera
// canvases (Canvas.h) calls DrawCameraCanvasesUntil(layer, order) before drawing each sorting key;
// the UI system's own Render handler then draws whatever is left, overlay canvases last.
class UISystem {
public:
    UISystem(FrameLoop& loop, RenderBackend& backend, Screen& screen);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The UI stage's work (also callable by hand in tests and tools).
    void Update();
    // The Render stage's work: the camera canvases not drawn yet, then the overlay canvases.
    void Draw();
    // Draws the camera canvases whose (sorting layer, sorting order) is not above the given key and
    // that were not drawn yet this frame.
    void DrawCameraCanvasesUntil(int sortingLayer, int sortingOrder);

    // The screen whose notices the UI follows: SizeChanged, SafeAreaChanged, OrientationChanged.
    Screen& GetScreen() { return m_Screen; }
    // Counts of the last Update and Draw.
    const UIDrawStats& Stats() { return m_Walk.Stats(); }

private:
    FrameLoop& m_Loop;
    RenderBackend& m_Backend;
    Screen& m_Screen;
    SubscriptionToken m_UpdateToken = 0;
    SubscriptionToken m_DrawToken = 0;
    detail::CanvasWalk m_Walk;
    ScreenRect m_AppliedSafeArea;
    Vector2 m_AppliedScreenSize;
};

}  // namespace engine
