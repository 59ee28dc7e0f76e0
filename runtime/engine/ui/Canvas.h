// Canvas: the root of a tree of UI graphics, drawn over the screen (overlay) or through a camera, with
// the sorting layer and order that place it among other canvases and the world's sprite renderers.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/View2D.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/CanvasCamera.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode : std::uint8_t {
    // World space is the screen in pixels (origin bottom-left); drawn after everything else.
    ScreenSpaceOverlay,
    // Laid over the camera's view in world units, so world objects can be placed on UI elements; sorted
    // together with the world's renderers. Without a camera it behaves as an overlay canvas.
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
// - Camera units and the world's renderers (sprites, particles) share the key: a renderer with layer L
//   and order O draws above every camera unit with a lower (layer, order) pair and below every unit
//   with a higher pair; at an equal pair the canvas draws first. So a particle at form depth + 5 sits
//   over the form's canvas (+0) and under an inner canvas at +7 (see UISystem::DrawCameraCanvasesUntil).
// - Overlay units draw last, over the whole world, in their own key order.
// Orders are meant to stay in the sprite renderers' range (-32768..32767).
class Canvas final : public Behaviour<Canvas, UIBehaviour> {
public:
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // The layer's place in the sorting-layer order, as the sprite renderers use it; lower draws first.
    int SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int layer) { m_SortingLayer = layer; }
    // A nested canvas with override sorting draws at its own key instead of inside its parent's unit.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    // The camera of a screen-space-camera canvas: a component implementing ICanvasCamera (others are
    // refused with an error). Held by checked reference; a camera that is gone counts as none.
    void SetWorldCamera(Component* camera);
    const ICanvasCamera* WorldCamera() const;
    // The view pointer events go through (RectTransformUtility's camera): the root canvas's camera
    // view in camera mode, none for overlay canvases.
    std::optional<View2D> EventCamera() const;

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
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    int m_SortingLayer = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    unsigned m_AdditionalShaderChannels = kShaderChannelNone;
    Ref<Component> m_WorldCamera;
};

}  // namespace engine
