// The group helper's canvas, its sorting order by depth and its stretch over the form instances' root.
#include "game/ui/UGuiGroupHelper.h"

#include "framework/ui/UGuiFormBase.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"

namespace qk::main {

void UGuiGroupHelper::Awake() {
    m_CachedCanvas = &GetOrAddComponent<engine::Canvas>(gameObject());
    GetOrAddComponent<engine::GraphicRaycaster>(gameObject());
    // At once too, so that forms opened before the first frame stretch over the whole screen.
    UGuiFormBase::StretchOverParent(GetOrAddComponent<engine::RectTransform>(gameObject()));
}

engine::Canvas* UGuiGroupHelper::CachedCanvas() const { return m_CachedCanvas.Get(); }

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    ApplyDepth();
}

void UGuiGroupHelper::Start() {
    ApplyDepth();
    UGuiFormBase::StretchOverParent(GetOrAddComponent<engine::RectTransform>(gameObject()));
    engine::Vector3 position = transform().Position();
    position.z = 0.0f;
    transform().SetPosition(position);
}

void UGuiGroupHelper::ApplyDepth() {
    engine::Canvas* canvas = m_CachedCanvas.Get();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(m_Depth * DepthFactor);
}

}  // namespace qk::main
