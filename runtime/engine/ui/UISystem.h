// UISystem: the UI's part of the frame. In the UI stage it fits the root canvases to the screen, keeps
// safe-area fitters fitted, runs pending layouts and builds the draw batches; camera canvases go into
// their camera's render queue as the render system draws it, overlay canvases are drawn after it.
#pragma once

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderSystem.h"
#include <memory>

#include "runtime/engine/ui/internal/CanvasWalk.h"
#include "runtime/engine/ui/internal/UIFonts.h"

namespace engine {

// One per run (the Engine owns it); the loop, backend, screen and render system must outlive it (it
// leaves their notices when destroyed). Main thread only.
//
// Draw order: the render system draws the cameras in the Render stage, each camera's canvases sorted
// into its queue with its renderers (Canvas.h); the UI system's Render handler, subscribed after the
// render system's, then draws the overlay canvases on the output. Without a render system (tools,
// tests) camera canvases are drawn there too, through their camera's view, before the overlay ones.
class UISystem {
public:
    UISystem(FrameLoop& loop, RenderBackend& backend, Screen& screen, RenderSystem* renderSystem = nullptr);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The UI stage's work (also callable by hand in tests and tools).
    void Update();
    // The Render stage's work: the camera canvases no camera drew, then the overlay canvases.
    void Draw();

    // The screen whose notices the UI follows: SizeChanged, SafeAreaChanged, OrientationChanged.
    Screen& GetScreen() { return m_Screen; }
    // Counts of the last Update and Draw.
    const UIDrawStats& Stats() { return m_Walk.Stats(); }
    // The fonts the texts draw with (FontLibrary::DefaultChain is every text's default font).
    FontLibrary& Fonts() { return m_Fonts->Fonts(); }

private:
    FrameLoop& m_Loop;
    RenderBackend& m_Backend;
    Screen& m_Screen;
    RenderSystem* m_RenderSystem;
    SubscriptionToken m_UpdateToken = 0;
    SubscriptionToken m_DrawToken = 0;
    SubscriptionToken m_CameraToken = 0;
    std::unique_ptr<detail::UIFonts> m_Fonts;
    detail::CanvasWalk m_Walk;
    ScreenRect m_AppliedSafeArea;
    Vector2 m_AppliedScreenSize;
};

}  // namespace engine
