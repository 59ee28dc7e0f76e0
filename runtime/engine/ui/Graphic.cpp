// Graphic: dirty marking, the rebuild through OnPopulateMesh and the mesh modifiers, and the hit test
// walk over the raycast filters above the graphic.
#include "runtime/engine/ui/Graphic.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/MeshModifier.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/internal/CanvasLookup.h"

namespace engine {

void AddQuad(VertexHelper& mesh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    const int start = mesh.CurrentVertCount();
    mesh.AddVert({posMin.x, posMin.y, 0.0f}, color, {uvMin.x, uvMin.y});
    mesh.AddVert({posMin.x, posMax.y, 0.0f}, color, {uvMin.x, uvMax.y});
    mesh.AddVert({posMax.x, posMax.y, 0.0f}, color, {uvMax.x, uvMax.y});
    mesh.AddVert({posMax.x, posMin.y, 0.0f}, color, {uvMax.x, uvMin.y});
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::SetColor(Color color) {
    if (color == m_Color) return;
    m_Color = color;
    SetVerticesDirty();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    if (!IsActiveAndEnabled()) return false;
    if (!IsRaycastLocationValid(screenPoint, camera)) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        bool lastLevel = false;
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            if (!component.IsActiveAndEnabled()) continue;
            if (const auto* canvas = dynamic_cast<const Canvas*>(&component); canvas && canvas->OverrideSorting())
                lastLevel = true;
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(&component);
            if (!filter) continue;
            if (const auto* group = dynamic_cast<const CanvasGroup*>(&component)) {
                // Groups above one that ignores its parents have no say.
                if (ignoreParentGroups) continue;
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
        if (lastLevel) break;
    }
    return true;
}

bool Graphic::HitTest(Vector2 screenPoint, const Camera* camera) const {
    if (!m_RaycastTarget || !IsActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera)) return false;
    return Raycast(screenPoint, camera);
}

Canvas* Graphic::GetCanvas() const {
    Canvas* nearest = nullptr;
    detail::ForEachCanvasUp(rectTransform(), [&](Canvas& canvas) {
        nearest = &canvas;
        return true;
    });
    return nearest;
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform().GetRect(); }

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnDisable() {
    m_Depth = -1;
    // The layout above must close the gap; this graphic is no longer live, so mark directly. A
    // destroyed object leaves its parent's layout through the group's child check instead.
    if (!gameObject().IsDestroying()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

const VertexHelper& Graphic::Mesh() {
    Rebuild();
    return m_Mesh;
}

void Graphic::Rebuild() {
    if (!m_VerticesDirty) return;
    m_VerticesDirty = false;
    m_Mesh.Clear();
    // A graphic copied from a template has only the room the template's mesh held, most often none:
    // a quad's room at once, so that its first mesh does not grow vertex by vertex.
    m_Mesh.Reserve(4, 6);
    OnPopulateMesh(m_Mesh);
    const RectTransform& rect = rectTransform();
    if (!(rect.PartKinds() & detail::kPartMeshModifier)) return;
    const auto& parts = rect.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const detail::UIPart part = parts[i];
        if (part.modifier && part.IsLive()) part.modifier->ModifyMesh(m_Mesh);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const Rect r = GetPixelAdjustedRect();
    AddQuad(mesh, r.Min(), r.Max(), Color32(m_Color), {0.0f, 0.0f}, {1.0f, 1.0f});
}

}  // namespace engine
