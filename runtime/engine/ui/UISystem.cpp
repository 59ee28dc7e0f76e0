// UISystem: the frame stages it hooks and the order of the UI stage's steps.
#include "runtime/engine/ui/UISystem.h"

#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/LayoutGroup.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/SafeAreaFitter.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {

UISystem::UISystem(FrameLoop& loop, RenderBackend& backend, Screen& screen)
    : m_Loop(loop), m_Backend(backend), m_Screen(screen) {
    detail::UIRegistry& registry = detail::UIRegistry::Get();
    registry.screenSize = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    registry.safeArea = screen.SafeArea();
    m_UpdateToken = loop.Stage(FrameStage::UI).Subscribe([this] { Update(); });
    m_DrawToken = loop.Stage(FrameStage::Render).Subscribe([this] { Draw(); });
}

UISystem::~UISystem() {
    m_Loop.Stage(FrameStage::UI).Unsubscribe(m_UpdateToken);
    m_Loop.Stage(FrameStage::Render).Unsubscribe(m_DrawToken);
}

void UISystem::Update() {
    detail::UIRegistry& registry = detail::UIRegistry::Get();
    registry.screenSize = {static_cast<float>(m_Screen.Width()), static_cast<float>(m_Screen.Height())};
    registry.safeArea = m_Screen.SafeArea();
    const Scene& scene = m_Loop.ActiveScene();

    // Index loops throughout: callbacks of the steps may enable or disable components.
    for (std::size_t i = 0; i < registry.canvases.size(); ++i) {
        Canvas& canvas = *registry.canvases[i];
        if (&canvas.gameObject().GetScene() == &scene) canvas.UpdateRootRect();
    }
    if (registry.screenSize != m_AppliedScreenSize || registry.safeArea != m_AppliedSafeArea) {
        m_AppliedScreenSize = registry.screenSize;
        m_AppliedSafeArea = registry.safeArea;
        for (std::size_t i = 0; i < registry.safeAreaFitters.size(); ++i) registry.safeAreaFitters[i]->Refresh();
    }
    for (std::size_t i = 0; i < registry.layoutGroups.size(); ++i) registry.layoutGroups[i]->CheckChildren();
    LayoutRebuilder::RebuildPending();
    m_Walk.Build(scene, m_Backend.OutputSize());
}

void UISystem::Draw() { m_Walk.DrawRemaining(m_Backend); }

void UISystem::DrawCameraCanvasesUntil(int sortingLayer, int sortingOrder) {
    m_Walk.DrawCameraUnitsUntil(m_Backend, sortingLayer, sortingOrder);
}

}  // namespace engine
