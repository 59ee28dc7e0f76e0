// The frame's walk over the canvases: brings rectangles up to date, rebuilds dirty meshes, applies
// canvas-group alpha, masks and culling, and turns the graphics into output-pixel draw batches grouped
// into sorted drawing units (one per root canvas and per nested canvas with override sorting).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/View2D.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;
class RectTransform;
class Transform;

// Per-frame counts of the UI pass.
struct UIDrawStats {
    int units = 0;           // drawing units (root canvases and override-sorting canvases)
    int graphicsDrawn = 0;
    int graphicsCulled = 0;  // wholly outside their masks
    int meshesRebuilt = 0;
    int batches = 0;
    int vertices = 0;
    int drawCalls = 0;       // batches the backend accepted
    int rejectedDraws = 0;   // batches refused for a stale texture
};

namespace detail {

// Buffers keep their capacity across frames: a steady frame allocates nothing.
class CanvasWalk {
public:
    // Rebuilds the batches of every active root canvas of `scene` (in the order the canvases were
    // enabled), then sorts the units. Overlay canvases map the registry's screen onto `outputSize`.
    void Build(const Scene& scene, PixelSize outputSize);
    // Draws camera units whose key is not above (layer, order) and that are not drawn yet.
    void DrawCameraUnitsUntil(RenderBackend& backend, int sortingLayer, int sortingOrder);
    // Draws every unit not drawn yet: camera units, then overlay units.
    void DrawRemaining(RenderBackend& backend);

    UIDrawStats& Stats() { return m_Stats; }

private:
    struct Mapping {
        bool camera = false;
        View2D view;
        Vector2 screenToOutput{1.0f, 1.0f};
        float outputHeight = 0.0f;
    };
    struct Unit {
        bool overlay = true;
        int sortingLayer = 0;
        int sortingOrder = 0;
        int sequence = 0;
        int firstBatch = 0;
        int batchCount = 0;
    };
    struct Batch {
        TextureId texture;
        BlendMode blend = BlendMode::Alpha;
        std::optional<PixelRect> clip;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct State {
        float alpha = 1.0f;
        std::optional<PixelRect> clip;
    };
    // A nested canvas with override sorting met during a walk, walked after the current unit.
    struct Deferred {
        Canvas* canvas;
        Mapping mapping;
        float alpha;
    };

    void WalkUnit(Canvas& canvas, const Mapping& mapping, float alpha);
    // `rect` is the node's RectTransform or nullptr.
    void WalkNode(const Transform& node, RectTransform* rect, const State& state, bool isUnitRoot);
    void DrawGraphic(Graphic& graphic, const State& state);
    std::optional<PixelRect> ClipOf(const Transform& node, const Rect& local,
                                    const std::optional<PixelRect>& outer) const;
    Vector2 ToPixel(Vector3 world) const;
    void DrawUnit(RenderBackend& backend, const Unit& unit);

    Mapping m_Mapping;
    int m_Depth = 0;
    std::vector<Unit> m_Units;
    std::vector<Batch> m_Batches;
    std::vector<Vertex> m_Vertices;
    std::vector<RenderIndex> m_Indices;
    std::vector<Deferred> m_Deferred;
    std::size_t m_NextCameraUnit = 0;
    std::size_t m_CameraUnitCount = 0;
    bool m_OverlayDrawn = false;
    UIDrawStats m_Stats;
};

}  // namespace detail
}  // namespace engine
