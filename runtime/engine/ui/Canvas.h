// Canvas: the root of a tree of UI graphics, drawn over the screen (overlay) or through a camera, with
// the sorting layer and order that place it among other canvases and the world's sprite renderers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class TemplateFields;
namespace detail {
void ReadCanvasFields(Canvas& canvas, TemplateFields& fields);
}

enum class RenderMode : std::uint8_t {
    // World space is the screen in pixels (origin bottom-left); drawn after everything else.
    ScreenSpaceOverlay,
    // Laid over the camera's view in world units, plane distance in front of it, so world objects can be
    // placed on UI elements; drawn by that camera, sorted together with its renderers. Without an
    // enabled camera it behaves as an overlay canvas.
    ScreenSpaceCamera,
};

// Extra vertex channels a canvas passes on for effects that use them (flags).
enum AdditionalCanvasShaderChannels : unsigned {
    kShaderChannelNone = 0,
    kShaderChannelTexCoord1 = 1u << 0,
    kShaderChannelTexCoord2 = 1u << 1,
};

// Drawing order, one scale for the whole picture:
// - Each root canvas, and each nested canvas with override sorting, is one drawing unit keyed by
//   (sorting layer, sorting order); a nested canvas without override sorting draws inside its parent's
//   unit, in hierarchy order. Units with equal keys draw in the order the frame's walk meets them
//   (root canvases in the order they were enabled, nested ones depth first).
// - Camera units go into their camera's render queue as meshes with the same keys the sprite
//   renderers use: sorting layer (its place in SortingLayer's order), sorting order, then world z
//   (the canvas plane; farther first), then the queue's submission order, where the world's renderers
//   come before the canvases. So a particle renderer at form depth + 5 draws over the form's canvas
//   (+0) and under an inner canvas of the form at +7, as a form's template arranges them.
// - Overlay units draw after every camera, over the whole world, in their own key order.
class Canvas final : public Behaviour<Canvas, UIBehaviour> {
public:
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // A sorting layer id (SortingLayer), as the renderers keep it; "Default" unless set.
    int SortingLayerID() const { return m_SortingLayerId; }
    void SetSortingLayerID(int id) { m_SortingLayerId = id; }
    const std::string& SortingLayerName() const;
    // An unknown name logs an error and leaves the canvas on its layer.
    void SetSortingLayerName(std::string_view name);
    // A nested canvas with override sorting draws at its own key instead of inside its parent's unit.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    // The camera of a screen-space-camera canvas, held by checked reference; a camera that is gone
    // or disabled counts as none.
    void SetWorldCamera(Camera* camera);
    Camera* WorldCamera() const;
    // World units in front of the camera at which the canvas plane lies (its world z is the camera's
    // z plus this); default 100.
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance);
    // The camera pointer events go through (RectTransformUtility's camera): the root canvas's camera
    // in camera mode, nullptr for overlay canvases.
    const Camera* EventCamera() const;

    // Canvas units per screen pixel, inverted: a root canvas's rectangle is the screen size divided by
    // it. Set by a CanvasScaler on the root canvas when there is one; nested canvases read the root's.
    float ScaleFactor() const;
    void SetScaleFactor(float scale);
    // Sprite pixels per canvas unit at an Image's pixels-per-unit multiplier of 1 (a sprite of 100 pixels
    // per unit shows one texture pixel per canvas unit). From the root's CanvasScaler when present.
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    unsigned AdditionalShaderChannels() const { return m_AdditionalShaderChannels; }
    void SetAdditionalShaderChannels(unsigned channels) { m_AdditionalShaderChannels = channels; }

    // No enabled canvas on an active object above this one.
    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;

    // Sizes and places a root canvas's rectangle on the screen (the UI system calls it each frame; it
    // also runs when the canvas is enabled or its scaler changes). Does nothing for nested canvases.
    void UpdateRootRect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void detail::ReadCanvasFields(Canvas& canvas, TemplateFields& fields);  // binds worldCamera

    // The pixels the root canvas covers: its camera's viewport in camera mode, else the screen.
    Vector2 RootPixelSize() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    int m_SortingLayerId = 0;
    float m_PlaneDistance = 100.0f;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    unsigned m_AdditionalShaderChannels = kShaderChannelNone;
    Ref<Camera> m_WorldCamera;
};

}  // namespace engine
