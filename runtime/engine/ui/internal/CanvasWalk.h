// The frame's walk over the canvases: brings rectangles up to date, rebuilds dirty meshes, applies
// canvas-group alpha, masks and culling, and turns the graphics into draw batches grouped into sorted
// drawing units (one per root canvas and per nested canvas with override sorting): output pixels for
// overlay canvases, world units for camera canvases, which go into their camera's render queue.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/MeshBuffer.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"
#include "runtime/engine/render/View2D.h"
#include "runtime/engine/ui/VertexHelper.h"

namespace engine {

struct AffineMatrix;
class Camera;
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
    int drawCalls = 0;       // batches the backend accepted from the UI pass itself
    int rejectedDraws = 0;   // batches refused for a stale texture
    int cameraBatches = 0;   // batches handed to cameras' render queues
};

namespace detail {

// Buffers keep their capacity across frames: a steady frame allocates nothing.
class CanvasWalk {
public:
    // Rebuilds the batches of every active root canvas of `scene` (in the order the canvases were
    // enabled), then sorts the units. Overlay canvases map the registry's screen onto the backend's
    // output; the backend answers texture sizes.
    void Build(const Scene& scene, const RenderBackend& backend);
    // Adds the units of this camera's canvases to its queue (once per frame), clipped to the
    // camera's viewport when it covers only part of its target.
    void SubmitCameraUnits(const Camera& camera, RenderQueue& queue);
    // Draws every unit not drawn yet: camera units no camera took (through their camera's view, on
    // the current target), then overlay units.
    void DrawRemaining(RenderBackend& backend);

    UIDrawStats& Stats() { return m_Stats; }

private:
    // Valid for the frame it was built in (cameras are freed only at the end of a frame).
    struct Mapping {
        const Camera* camera = nullptr;  // camera units keep world units
        View2D view;                     // camera units: world to target pixels, for clips and culling
        Vector2 screenToOutput{1.0f, 1.0f};
        float outputHeight = 0.0f;
    };
    struct Unit {
        Mapping mapping;
        int sortingLayer = 0;  // the layer's place in the sorting-layer order
        int sortingOrder = 0;
        float z = 0.0f;        // world z of the canvas plane (camera units)
        int firstBatch = 0;
        int batchCount = 0;
        bool drawn = false;
        int walkOrder = 0;     // place in the walk: ties of the sort keep it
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
    // Where a vertex is kept: world units for camera units, output pixels for overlay units.
    Vector2 Place(Vector3 world, Vector2 pixel) const;
    // The vertices from `firstVertex` to the end, with indices counted from it, into the unit's last
    // batch when texture, blend and clip match, else a new one.
    template <class Index>
    void AddToBatch(TextureId texture, BlendMode blend, const std::optional<PixelRect>& clip,
                    std::size_t firstVertex, std::span<const Index> indices);
    // Local vertices to drawn ones (tinted unless `tint` is none); answers their bounds in pixels.
    Rect AppendVertices(std::span<const UIVertex> vertices, const std::optional<Color>& tint,
                        const AffineMatrix& toWorld);
    // The triangles of `mesh` (the graphic's, or what its material draws instead; its vertices from
    // `firstVertex`) into batches: one texture, or one batch per texture slot for multi-texture graphics.
    void AddGraphicBatches(const Graphic& graphic, const VertexHelper& mesh, TextureId texture, BlendMode blend,
                           const std::optional<PixelRect>& clip, std::size_t firstVertex);
    // A scrolling-detail material's "_DetailTex" over the graphic's rectangle.
    void AddDetailLayer(const Graphic& graphic, const Material& material, Color tint,
                        const std::optional<PixelRect>& clip);
    std::optional<PixelRect> ClipOf(const Transform& node, const Rect& local,
                                    const std::optional<PixelRect>& outer) const;
    Vector2 ToPixel(Vector3 world) const;
    void DrawUnit(RenderBackend& backend, const Unit& unit);
    void DrawBatch(RenderBackend& backend, const Unit& unit, const Batch& batch);

    const RenderBackend* m_Backend = nullptr;  // during Build
    Mapping m_Mapping;
    int m_Depth = 0;
    std::vector<Unit> m_Units;
    std::vector<Batch> m_Batches;
    std::vector<Vertex> m_Vertices;
    std::vector<RenderIndex> m_Indices;
    std::vector<Deferred> m_Deferred;
    std::vector<Vertex> m_Pixels;  // camera units drawn without a camera: their vertices in pixels
    MeshBuffer m_Detail;           // scratch for detail layers
    VertexHelper m_Effect;         // scratch for what outline and shine materials draw
    std::vector<int> m_SlotIndices;  // scratch: one texture slot's triangles
    UIDrawStats m_Stats;
};

}  // namespace detail
}  // namespace engine
