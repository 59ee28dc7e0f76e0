// Canvas: root detection, the scale factor chain and the placing of a root canvas over the screen or
// over its camera's view.
#include "runtime/engine/ui/Canvas.h"

#include <cmath>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/CanvasLookup.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {
namespace {

const CanvasScaler* ActiveScalerOn(const Canvas& canvas) {
    for (const detail::UIPart& part : canvas.rectTransform().Parts())
        if (const CanvasScaler* scaler = part.AsCanvasScaler(); scaler && part.IsLive()) return scaler;
    return nullptr;
}

bool Differs(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(a.z - b.z) > 1e-5f;
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Component* camera) {
    if (camera && !dynamic_cast<ICanvasCamera*>(camera)) {
        Log::Error("Canvas.SetWorldCamera: the component given to canvas '" + gameObject().Name() +
                   "' is not a camera; the canvas keeps no camera");
        camera = nullptr;
    }
    m_WorldCamera = camera;
    UpdateRootRect();
}

const ICanvasCamera* Canvas::WorldCamera() const {
    const Component* camera = m_WorldCamera.Get();
    return camera && !camera->IsDestroying() ? dynamic_cast<const ICanvasCamera*>(camera) : nullptr;
}

std::optional<View2D> Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    if (root.m_RenderMode != RenderMode::ScreenSpaceCamera) return std::nullopt;
    if (const ICanvasCamera* camera = root.WorldCamera()) return camera->CanvasView();
    return std::nullopt;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (const CanvasScaler* scaler = ActiveScalerOn(root))
        return scaler->ScaleFor(detail::UIRegistry::Get().screenSize);
    return root.m_ScaleFactor;
}

void Canvas::SetScaleFactor(float scale) {
    if (!(scale > 0.0f)) {
        Log::Error("Canvas.SetScaleFactor: scale " + std::to_string(scale) + " for canvas '" + gameObject().Name() +
                   "' is not positive; kept " + std::to_string(m_ScaleFactor));
        return;
    }
    m_ScaleFactor = scale;
    UpdateRootRect();
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas& root = RootCanvas();
    if (const CanvasScaler* scaler = ActiveScalerOn(root)) return scaler->ReferencePixelsPerUnit();
    return root.m_ReferencePixelsPerUnit;
}

bool Canvas::IsRootCanvas() const { return &RootCanvas() == this; }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    detail::ForEachCanvasUp(rectTransform(), [&](const Canvas& canvas) {
        root = &canvas;
        return false;
    });
    return *root;
}

void Canvas::UpdateRootRect() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    const Vector2 screen = detail::UIRegistry::Get().screenSize;
    const float scale = ScaleFactor();
    RectTransform& rect = rectTransform();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screen / scale);

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    float worldScale = scale;
    const ICanvasCamera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera) {
        // The canvas covers exactly what the camera shows: output width / pixels per unit world units.
        const View2D view = camera->CanvasView();
        position = {view.center.x, view.center.y, 0.0f};
        worldScale = scale * static_cast<float>(view.outputSize.width) / (screen.x * view.pixelsPerUnit);
    }
    Transform& t = transform();
    Vector3 parentScale = Vector3::One();
    if (const Transform* parent = t.Parent()) parentScale = parent->LossyScale();
    const Vector3 localScale{worldScale / parentScale.x, worldScale / parentScale.y, 1.0f};
    if (Differs(t.LocalScale(), localScale)) t.SetLocalScale(localScale);
    if (Differs(t.Position(), position)) t.SetPosition(position);
    if (Differs(t.EulerAngles(), Vector3::Zero())) t.SetRotation(Quaternion{});
}

void Canvas::OnEnable() {
    rectTransform();  // every canvas has one, so lookups up the tree go through RectTransforms
    detail::UIRegistry::Join(detail::UIRegistry::Get().canvases, this);
    UpdateRootRect();
}

void Canvas::OnDisable() { detail::UIRegistry::Leave(detail::UIRegistry::Get().canvases, this); }

}  // namespace engine
