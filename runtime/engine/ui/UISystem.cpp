// UISystem: the frame stages it hooks and the order of the UI stage's steps.
#include "runtime/engine/ui/UISystem.h"

#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/LayoutGroup.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/SafeAreaFitter.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {

// Ties the UI to the frame: the constructor puts the fonts, screen size and safe area into the
// shared registry, then subscribes to the frame stages. Update refreshes those values, runs the
// layouts and builds m_Walk; the camera handler and Draw then submit what was built, so Update has
// to come first in a frame. Without a render system there is no camera handler, and Draw covers
// what remains.
UISystem::UISystem(FrameLoop& loop, RenderBackend& backend, Screen& screen, RenderSystem* renderSystem)
    : m_Loop(loop),
      m_Backend(backend),
      m_Screen(screen),
      m_RenderSystem(renderSystem),
      m_Fonts(std::make_unique<detail::UIFonts>(backend)) {
    detail::UIRegistry& registry = detail::UIRegistry::Get();
    registry.fonts = m_Fonts.get();
    registry.screenSize = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    registry.safeArea = screen.SafeArea();
    m_UpdateToken = loop.Stage(FrameStage::UI).Subscribe([this] { Update(); });
    m_DrawToken = loop.Stage(FrameStage::Render).Subscribe([this] { Draw(); });
    if (m_RenderSystem) {
        m_CameraToken = m_RenderSystem->CameraQueued().Subscribe(
            [this](Camera& camera, RenderQueue& queue) { m_Walk.SubmitCameraUnits(camera, queue); });
    }
}

UISystem::~UISystem() {
    detail::UIRegistry& registry = detail::UIRegistry::Get();
    // Cleared only while it still points to this system's fonts, so a newer system's entry
    // survives.
    if (registry.fonts == m_Fonts.get()) registry.fonts = nullptr;
    m_Loop.Stage(FrameStage::UI).Unsubscribe(m_UpdateToken);
    m_Loop.Stage(FrameStage::Render).Unsubscribe(m_DrawToken);
    if (m_RenderSystem) m_RenderSystem->CameraQueued().Unsubscribe(m_CameraToken);
}

void UISystem::Update() {
    detail::UIRegistry& registry = detail::UIRegistry::Get();
    registry.screenSize = {static_cast<float>(m_Screen.Width()), static_cast<float>(m_Screen.Height())};
    registry.safeArea = m_Screen.SafeArea();
    const Scene& scene = m_Loop.ActiveScene();

    // Index loops throughout: callbacks of the steps may enable or disable components.
    for (std::size_t i = 0; i < registry.canvases.size(); ++i) {
        Canvas& canvas = *registry.canvases[i];
        // Canvases of other scenes keep their rectangle until their scene is active.
        if (&canvas.gameObject().GetScene() == &scene) canvas.UpdateRootRect();
    }
    // Fitters refresh only when the size or safe area differs from the last applied, after the
    // root canvases have been updated.
    if (registry.screenSize != m_AppliedScreenSize || registry.safeArea != m_AppliedSafeArea) {
        m_AppliedScreenSize = registry.screenSize;
        m_AppliedSafeArea = registry.safeArea;
        for (std::size_t i = 0; i < registry.safeAreaFitters.size(); ++i) registry.safeAreaFitters[i]->Refresh();
    }
    for (std::size_t i = 0; i < registry.layoutGroups.size(); ++i) registry.layoutGroups[i]->CheckChildren();
    LayoutRebuilder::RebuildPending();
    // Comes last so that the batches are built from finished layouts.
    m_Walk.Build(scene, m_Backend);
}

void UISystem::Draw() { m_Walk.DrawRemaining(m_Backend); }

}  // namespace engine
