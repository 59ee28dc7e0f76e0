// Canvas: root detection, the scale factor chain and the placing of a root canvas over the screen or
// over its camera's view.
#include "runtime/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/CanvasLookup.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {
namespace {

// Picks the first live scaler among the parts of the canvas's own rect transform. Null tells
// ScaleFactor and ReferencePixelsPerUnit to use the canvas's own fields.
const CanvasScaler* ActiveScalerOn(const Canvas& canvas) {
    for (const detail::UIPart& part : canvas.rectTransform().Parts())
        if (const CanvasScaler* scaler = part.AsCanvasScaler(); scaler && part.IsLive()) return scaler;
    return nullptr;
}

// The tolerance keeps UpdateRootRect, which runs each frame, from rewriting the transform over
// rounding differences.
bool Differs(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(a.z - b.z) > 1e-5f;
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    UpdateRootRect();
}


const std::string& Canvas::SortingLayerName() const { return SortingLayer::IDToName(m_SortingLayerId); }

void Canvas::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Error("Canvas.SetSortingLayerName: no sorting layer is named '" + std::string(name) + "'; canvas '" +
                   gameObject().Name() + "' stays on '" + SortingLayerName() + "'");
        return;
    }
    m_SortingLayerId = id;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = camera;
    UpdateRootRect();
}

// Checked on each read while the reference itself is kept, so a camera that is disabled and later
// enabled again is picked up without another SetWorldCamera.
Camera* Canvas::WorldCamera() const {
    Camera* camera = m_WorldCamera.Get();
    return camera && camera->IsActiveAndEnabled() && !camera->IsDestroying() ? camera : nullptr;
}

void Canvas::SetPlaneDistance(float distance) {
    m_PlaneDistance = distance;
    UpdateRootRect();
}

// Also null when the root is in camera mode but has no usable camera, which matches its fallback
// to overlay placement.
const Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    return root.m_RenderMode == RenderMode::ScreenSpaceCamera ? root.WorldCamera() : nullptr;
}

Vector2 Canvas::RootPixelSize() const {
    const Canvas& root = RootCanvas();
    if (root.m_RenderMode == RenderMode::ScreenSpaceCamera) {
        if (const Camera* camera = root.WorldCamera()) return camera->PixelRect().Size();
    }
    return detail::UIRegistry::Get().screenSize;
}

// A live scaler on the root wins over the value from SetScaleFactor. That value stays stored and
// applies again once the scaler is no longer live.
float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (const CanvasScaler* scaler = ActiveScalerOn(root)) return scaler->ScaleFor(RootPixelSize());
    return root.m_ScaleFactor;
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negated test so that NaN is refused too. UpdateRootRect divides by this factor,
    // so zero must not get in.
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
    // Keeps the last canvas the walk hands over. When it hands over none, root stays this canvas,
    // so the result is never null.
    detail::ForEachCanvasUp(rectTransform(), [&](const Canvas& canvas) {
        root = &canvas;
        return false;
    });
    return *root;
}

void Canvas::UpdateRootRect() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    const Vector2 pixels = RootPixelSize();
    const float scale = ScaleFactor();
    RectTransform& rect = rectTransform();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    // The rectangle is in canvas units and the scale below brings it back to pixels: 1920 x 1080
    // at scale 2 gives 960 x 540, drawn at scale 2.
    rect.SetSizeDelta(pixels / scale);

    // The pivot is the middle of the rectangle, so an overlay canvas sits at half the screen size,
    // (960, 540) for 1920 x 1080.
    Vector3 position{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    float worldScale = scale;
    const Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    // The width test guards the division by pixels.x below; without a camera the overlay placement
    // above stands.
    if (camera && pixels.x > 0.0f) {
        // The canvas covers exactly what the camera shows, on a plane in front of it.
        const Rect visible = camera->Projection().VisibleWorldRect();
        const Vector2 centre = visible.Center();
        position = {centre.x, centre.y, camera->transform().Position().z + m_PlaneDistance};
        // Makes the rectangle as wide as the view: with 16 world units over 1920 pixels at scale
        // 2, the 960-unit rectangle gets 16 * 2 / 1920 = 1/60, and 960 / 60 is 16.
        worldScale = visible.width * scale / pixels.x;
    }
    Transform& t = transform();
    Vector3 parentScale = Vector3::One();
    // Divides out the scale inherited from the parent, so the canvas keeps its world size: under a
    // parent at scale 2, a world scale of 1 needs a local scale of 0.5.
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
