// Camera: an orthographic 2D camera on its object (position from the transform; rotation ignored)
// that draws the renderers on its culling mask's layers into the screen or a render texture, in
// depth order with the other cameras; and the conversions between world and screen points.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/OrthographicProjection.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/LayerMask.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t {
    SolidColor,  // the viewport is filled with the background colour first
    Nothing,     // drawn over what the target holds (an overlay camera)
};

class Camera : public Behaviour<Camera> {
public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();
    // Enabled cameras in the order they were enabled.
    static std::span<Camera* const> AllCameras();

    float OrthographicSize() const { return m_OrthographicSize; }
    // Half the visible height in world units; values below 1e-4 become 1e-4.
    void SetOrthographicSize(float size);
    // Normalised part of the target, origin bottom-left.
    const Rect& GetRect() const { return m_Viewport; }
    void SetRect(const Rect& viewport) { m_Viewport = viewport; }
    // Bit n: objects on layer n are drawn. Everything by default.
    int CullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    bool Shows(int layer) const { return LayerMask(m_CullingMask).Contains(layer); }
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    // Lower depths draw first; equal depths in the order the cameras were enabled.
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }

    // The render texture drawn into instead of the screen; none draws to the screen. A released
    // texture makes the camera skip its frames until the target is replaced.
    const RenderTexture& TargetTexture() const { return m_Target; }
    bool HasTargetTexture() const { return m_Target.IsCreated(); }
    void SetTargetTexture(RenderTexture target) { m_Target = std::move(target); }
    void ClearTargetTexture() { m_Target = {}; }

    // The camera's maths right now: its target's size (the texture's, else the screen's) and place.
    OrthographicProjection Projection() const;
    // The viewport in target pixels, origin bottom-left.
    Rect PixelRect() const { return Projection().PixelRect(); }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return Projection().Aspect(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return Projection().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return Projection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 point) const { return Projection().ViewportToWorldPoint(point); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return Projection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 point) const { return Projection().ViewportToScreenPoint(point); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    float m_OrthographicSize = 5.0f;
    Rect m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    int m_CullingMask = -1;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    float m_Depth = 0.0f;
    RenderTexture m_Target;
    RenderSlot m_RenderSlot;
};

}  // namespace engine
