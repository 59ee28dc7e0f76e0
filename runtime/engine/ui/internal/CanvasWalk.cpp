// The canvas walk: rectangles top-down, canvas-group alpha, masks as clip rectangles, culling, and
// the graphics' meshes turned into output-pixel vertices batched by texture, blend mode and clip.
#include "runtime/engine/ui/internal/CanvasWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SurfaceLook.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/EffectGeometry.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine::detail {
namespace {

// Turns the canvases of a scene into batched triangles and hands them to the renderer. Build must
// run first: it walks each root canvas, and each nested canvas with override sorting, as a unit,
// filling shared vertex, index and batch arrays that a unit refers to by range. SubmitCameraUnits
// then passes the units of one camera to a render queue, and DrawRemaining draws whatever has not
// been submitted. The current mapping, the depth counter and the last unit are member state during
// the walk, so units are walked one after another and never inside each other.
std::optional<PixelRect> Intersect(const PixelRect& a, const std::optional<PixelRect>& b) {
    // An absent clip means unlimited, so the other rectangle is the whole answer.
    if (!b) return a;
    // For {10, 10, 100, 50} and {60, 0, 100, 40} the edges come to 60, 10, 110 and 40, giving {60,
    // 10, 50, 30}.
    const int x0 = std::max(a.x, b->x);
    const int y0 = std::max(a.y, b->y);
    const int x1 = std::min(a.x + a.width, b->x + b->width);
    const int y1 = std::min(a.y + a.height, b->y + b->height);
    // Rectangles that do not meet give a size of 0, not an absent value, which would mean no
    // clipping at all.
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Vector2 CanvasWalk::ToPixel(Vector3 world) const {
    if (m_Mapping.camera) return m_Mapping.view.WorldToPixel({world.x, world.y});
    // World y grows upwards and output y downwards, hence the subtraction. With an output 1080
    // high and a scale of 2, world y 100 lands on 1080 - 200 = 880.
    return {world.x * m_Mapping.screenToOutput.x, m_Mapping.outputHeight - world.y * m_Mapping.screenToOutput.y};
}

void CanvasWalk::Build(const Scene& scene, const RenderBackend& backend) {
    // Kept for AddDetailLayer, which asks the backend for a texture size during the walk.
    m_Backend = &backend;
    const PixelSize outputSize = backend.OutputSize();
    m_Units.clear();
    m_Batches.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Deferred.clear();
    m_Stats = {};

    const UIRegistry& registry = UIRegistry::Get();
    const Vector2 screen = registry.screenSize;
    for (std::size_t i = 0; i < registry.canvases.size(); ++i) {
        Canvas& canvas = *registry.canvases[i];
        // Nested canvases are skipped here because the walk of their root reaches them; taking
        // them from the registry as well would draw them twice.
        if (!canvas.IsActiveAndEnabled() || &canvas.gameObject().GetScene() != &scene || !canvas.IsRootCanvas())
            continue;
        Mapping mapping;
        // A camera canvas with no camera assigned ends up with the overlay mapping below.
        const Camera* camera = canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera ? canvas.WorldCamera() : nullptr;
        if (camera) {
            mapping.camera = camera;
            mapping.view = camera->Projection().ToView();
        } else {
            // A screen size of 0 would divide by zero, so the scale falls back to 1.
            mapping.screenToOutput = {screen.x > 0.0f ? static_cast<float>(outputSize.width) / screen.x : 1.0f,
                                      screen.y > 0.0f ? static_cast<float>(outputSize.height) / screen.y : 1.0f};
            mapping.outputHeight = static_cast<float>(outputSize.height);
        }
        WalkUnit(canvas, mapping, 1.0f);
        // Nested override canvases found meanwhile (and those inside them) become units of their own.
        for (std::size_t k = 0; k < m_Deferred.size(); ++k) {
            // Copied, because WalkUnit can append to m_Deferred and move its storage while this
            // entry is in use. The loop reads the size again on each pass, so canvases found
            // inside deferred ones are walked too.
            const Deferred deferred = m_Deferred[k];
            WalkUnit(*deferred.canvas, deferred.mapping, deferred.alpha);
        }
        m_Deferred.clear();
    }
    // Camera units first (their queues sort them again, with the world), then overlay units; equal
    // keys keep walk order. std::sort with the walk order as the last key, because std::stable_sort
    // takes a heap buffer every frame.
    std::sort(m_Units.begin(), m_Units.end(), [](const Unit& a, const Unit& b) {
        const bool aOverlay = a.mapping.camera == nullptr;
        const bool bOverlay = b.mapping.camera == nullptr;
        if (aOverlay != bOverlay) return !aOverlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.walkOrder < b.walkOrder;
    });
    m_Stats.units = static_cast<int>(m_Units.size());
    m_Stats.batches = static_cast<int>(m_Batches.size());
    m_Stats.vertices = static_cast<int>(m_Vertices.size());
}

// Records the unit before walking, because AddToBatch finds the current unit at the back of
// m_Units. The batch count is unknown until the walk ends and is filled in afterwards.
void CanvasWalk::WalkUnit(Canvas& canvas, const Mapping& mapping, float alpha) {
    m_Mapping = mapping;
    m_Depth = 0;
    const std::size_t index = m_Units.size();
    m_Units.push_back({mapping, SortingLayer::GetLayerValueFromID(canvas.SortingLayerID()), canvas.SortingOrder(),
                       canvas.transform().Position().z, static_cast<int>(m_Batches.size()), 0, false,
                       static_cast<int>(index)});
    // The state starts without a clip, so a canvas with override sorting takes over the alpha of
    // its ancestors but not their masks.
    State state;
    state.alpha = alpha;
    WalkNode(canvas.transform(), &canvas.rectTransform(), state, true);
    // The range is contiguous because nested units are deferred. If 5 batches existed before the
    // walk and 8 after it, the unit owns 3, starting at 5.
    m_Units[index].batchCount = static_cast<int>(m_Batches.size()) - m_Units[index].firstBatch;
}

// Places the node's rectangle, gathers the alpha and masks of its components, draws its graphics
// and then recurses. Children receive `inner`, a copy, so nothing set here leaks to siblings. An
// inactive object ends the walk for its whole subtree.
void CanvasWalk::WalkNode(const Transform& node, RectTransform* rect, const State& state, bool isUnitRoot) {
    if (!node.gameObject().ActiveInHierarchy()) return;
    if (rect) {
        if (isUnitRoot) {
            rect->Sync();
        } else {
            const RectTransform* parent = rect->ParentRectTransform();
            // The parent's rectangle must already be up to date, which the top-down order ensures.
            rect->Apply(parent ? parent->m_Rect : Rect{});
        }
    }

    State inner = state;
    const Mask* mask = nullptr;
    const RectMask2D* rectMask = nullptr;
    if (rect) {
        const std::vector<UIPart>& parts = rect->Parts();
        // Groups and masks are collected in a pass of their own, so alpha and a hidden mask
        // graphic are settled before the first graphic is drawn, whatever the order of the parts.
        bool hasGraphic = false;
        for (const UIPart& part : parts) {
            if (!part.IsLive()) continue;
            if (Canvas* canvas = part.AsCanvas()) {
                // Without the root test a deferred canvas would defer itself again when its own
                // unit is walked, and Build's loop would not end.
                if (!isUnitRoot && canvas->OverrideSorting()) {
                    // Passes on the alpha from above this node, not `inner`: a group on the same
                    // object is applied when the unit is walked, and would otherwise count twice.
                    m_Deferred.push_back({canvas, m_Mapping, state.alpha});
                    return;
                }
            } else if (const CanvasGroup* group = part.AsCanvasGroup()) {
                // Under an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it
                // ignores its parents.
                inner.alpha = group->IgnoreParentGroups() ? group->Alpha() : inner.alpha * group->Alpha();
            } else if (const Mask* m = part.AsMask()) {
                mask = m;
            } else if (const RectMask2D* r = part.AsRectMask()) {
                rectMask = r;
            } else if (part.Is(kPartGraphic)) {
                hasGraphic = true;
            }
        }
        if (hasGraphic) {
            const Graphic* hiddenByMask = mask && !mask->ShowMaskGraphic() ? mask->GetGraphic() : nullptr;
            // Index loop: the parts are sorted again if a rebuild adds a component.
            for (std::size_t i = 0; i < parts.size(); ++i) {
                Graphic* graphic = parts[i].AsGraphic();
                if (!graphic || !parts[i].IsLive()) continue;
                if (graphic == hiddenByMask) {
                    graphic->m_Depth = m_Depth++;  // not drawn, but it still takes pointers in its place
                } else {
                    // At this point `inner` still has the clip from above, so a mask's own graphic
                    // is not cut by that mask.
                    DrawGraphic(*graphic, inner);
                }
            }
        }
    }
    // Masks clip what lies below them.
    if (rect && mask && mask->MaskEnabled()) inner.clip = ClipOf(node, rect->m_Rect, inner.clip);
    // Intersects with a clip that a Mask on the same object may already have narrowed, so both
    // apply.
    if (rect && rectMask) inner.clip = ClipOf(node, rectMask->ClipRect(), inner.clip);
    if (rect) {
        // Index loop: if a callback changes the children, the list is refreshed in place.
        const auto& children = rect->ChildRects();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Held by value, since a refresh of the list during the recursion could overwrite the
            // entry.
            const ChildRect child = children[i];
            WalkNode(*child.transform, child.Live(), inner, false);
        }
    } else {
        // An object without a RectTransform draws nothing itself, but is still walked for the ones
        // below it.
        for (int i = 0; i < node.ChildCount(); ++i) {
            const Transform& child = node.GetChild(i);
            WalkNode(child, child.gameObject().GetComponent<RectTransform>(), inner, false);
        }
    }
}

// Takes the box around the four transformed corners, since clips are upright pixel rectangles. A
// square mask of 100 pixels turned by 45 degrees therefore clips to a box about 141 pixels wide.
std::optional<PixelRect> CanvasWalk::ClipOf(const Transform& node, const Rect& local,
                                            const std::optional<PixelRect>& outer) const {
    const AffineMatrix& toWorld = node.LocalToWorldMatrix();
    const std::array<Vector3, 4> corners{Vector3{local.XMin(), local.YMin(), 0.0f}, Vector3{local.XMin(), local.YMax(), 0.0f},
                                         Vector3{local.XMax(), local.YMax(), 0.0f}, Vector3{local.XMax(), local.YMin(), 0.0f}};
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vector3& corner : corners) {
        const Vector2 p = ToPixel(toWorld.MultiplyPoint(corner));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Edges round to the nearest pixel boundary, so a mask on whole pixels clips exactly there.
    const int x0 = static_cast<int>(std::lround(minX));
    const int y0 = static_cast<int>(std::lround(minY));
    const int x1 = static_cast<int>(std::lround(maxX));
    const int y1 = static_cast<int>(std::lround(maxY));
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    return Intersect(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}, outer);
}

// Leaves the graphic's depth at -1 on each early return; only a graphic that is drawn takes the
// next number. The vertices of the main mesh go in first, and the optional overlay, detail and
// shine layers follow so that they lie on top.
void CanvasWalk::DrawGraphic(Graphic& graphic, const State& state) {
    graphic.m_Depth = -1;
    // Comes before the rebuild, so a fully transparent graphic costs no mesh work while it stays
    // hidden.
    if (state.alpha <= 0.0f) return;
    if (graphic.m_VerticesDirty) {
        graphic.Rebuild();
        ++m_Stats.meshesRebuilt;
    }
    const VertexHelper& mesh = graphic.m_Mesh;
    if (mesh.CurrentIndexCount() == 0) return;
    const Material* material = graphic.GetMaterial().get();
    const SurfaceLook look = ResolveSurface(material, nullptr, graphic.MainTexture(), Color::White());
    if (!look.IsVisible()) return;

    Color tint = static_cast<Color>(look.color);
    tint.a *= state.alpha;
    // Compared after conversion to 8 bits per channel; a tint that comes out as opaque white lets
    // AppendVertices copy the colours without multiplying.
    const bool plain = Color32(tint) == Color32{255, 255, 255, 255};
    // A graphic that is not maskable ignores every clip, including those from masks far above it.
    const std::optional<PixelRect> clip = graphic.Maskable() ? state.clip : std::nullopt;
    const AffineMatrix& toWorld = graphic.transform().LocalToWorldMatrix();

    // Outlined text draws its outline copies and the glyphs in place of the mesh it built.
    const VertexHelper* source = &mesh;
    // From here on `source` may point into m_Effect. The shine band further down refills that
    // buffer, which does no harm because one look has only one kind.
    if (look.kind == ShaderKind::TextOutline && material) {
        BuildTextOutline(mesh, *material, m_Effect);
        source = &m_Effect;
    }
    const std::size_t firstVertex = m_Vertices.size();
    const Rect bounds = AppendVertices(source->Vertices(), plain ? std::nullopt : std::optional<Color>(tint), toWorld);
    // The comparisons are strict, so merely touching the clip counts as outside: with a clip from
    // 0 to 100, a graphic starting at x = 100 is culled. The bounds are in output pixels for
    // camera units too, and so match the clip's units.
    if (clip && !(bounds.XMax() > static_cast<float>(clip->x) && bounds.XMin() < static_cast<float>(clip->x + clip->width) &&
                  bounds.YMax() > static_cast<float>(clip->y) && bounds.YMin() < static_cast<float>(clip->y + clip->height))) {
        // Takes the vertices back before any batch refers to them.
        m_Vertices.resize(firstVertex);
        ++m_Stats.graphicsCulled;
        return;
    }
    AddGraphicBatches(graphic, *source, look.texture, look.blend, clip, firstVertex);

    if (look.HasOverlay()) {
        // Brightness above 1: the same triangles again, added on in the overlay colour.
        const std::size_t overlayFirst = m_Vertices.size();
        Color overlay = static_cast<Color>(look.overlay);
        overlay.a *= state.alpha;
        const auto vertices = source->Vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // The copy reuses the placed position and texture coordinates, but its colour is
            // worked out from the source vertex, because the stored one already contains the tint.
            // The order is unchanged, so the mesh's own indices fit the copies.
            Vertex copy = m_Vertices[firstVertex + i];
            copy.color = Color32(static_cast<Color>(vertices[i].color) * overlay);
            m_Vertices.push_back(copy);
        }
        AddGraphicBatches(graphic, *source, look.texture, BlendMode::Additive, clip, overlayFirst);
    }
    if (look.kind == ShaderKind::ScrollingDetail && material) AddDetailLayer(graphic, *material, tint, clip);
    if (look.kind == ShaderKind::FlowLight && material) {
        // The shine band, added over the image with the image's texture.
        BuildFlowLightBand(graphic.GetPixelAdjustedRect(), *material, m_Effect);
        // White with the inherited alpha: the band fades with its canvas groups but does not take
        // on the graphic's tint.
        Color band = Color::White();
        band.a = state.alpha;
        const std::size_t bandFirst = m_Vertices.size();
        AppendVertices(m_Effect.Vertices(), band, toWorld);
        AddToBatch(look.texture, BlendMode::Additive, clip, bandFirst, m_Effect.Indices());
    }
    graphic.m_Depth = m_Depth++;
    ++m_Stats.graphicsDrawn;
}

// Appends the transformed vertices and returns their bounds in output pixels, which DrawGraphic
// needs for culling. What is stored may differ from what is measured, as Place keeps world
// positions for camera units.
Rect CanvasWalk::AppendVertices(std::span<const UIVertex> vertices, const std::optional<Color>& tint,
                               const AffineMatrix& toWorld) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const UIVertex& v : vertices) {
        const Vector3 world = toWorld.MultiplyPoint(v.position);
        const Vector2 p = ToPixel(world);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        const Color32 color = tint ? Color32(static_cast<Color>(v.color) * *tint) : v.color;
        // UI texture coordinates start at the bottom; the backend's at the top row.
        m_Vertices.push_back({Place(world, p), color, {v.uv0.x, 1.0f - v.uv0.y}});
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// A graphic with one texture goes straight into a batch. With several, the triangles are sorted
// out by slot, and each slot's indices still count from the same `firstVertex`, so no vertices are
// copied.
void CanvasWalk::AddGraphicBatches(const Graphic& graphic, const VertexHelper& mesh, TextureId texture, BlendMode blend,
                                   const std::optional<PixelRect>& clip, std::size_t firstVertex) {
    const int slots = graphic.TextureCount();
    if (slots <= 1) {
        AddToBatch(texture, blend, clip, firstVertex, mesh.Indices());
        return;
    }
    // A triangle draws with the texture of its first vertex's slot; slot by slot, in mesh order within.
    const auto vertices = mesh.Vertices();
    const auto indices = mesh.Indices();
    for (int slot = 0; slot < slots; ++slot) {
        m_SlotIndices.clear();
        // The bound leaves out an incomplete triangle at the end of the list.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (vertices[static_cast<std::size_t>(indices[i])].textureSlot != slot) continue;
            m_SlotIndices.insert(m_SlotIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                                 indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
        if (!m_SlotIndices.empty())
            AddToBatch(graphic.TextureAt(slot), blend, clip, firstVertex, std::span<const int>(m_SlotIndices));
    }
}

// Camera units stay in world units until DrawBatch converts them or the queue receives them;
// overlay units are stored as finished pixels.
Vector2 CanvasWalk::Place(Vector3 world, Vector2 pixel) const {
    return m_Mapping.camera ? Vector2{world.x, world.y} : pixel;
}

template <class Index>
void CanvasWalk::AddToBatch(TextureId texture, BlendMode blend, const std::optional<PixelRect>& clip,
                            std::size_t firstVertex, std::span<const Index> indices) {
    // Batches of an earlier unit are off limits: units are sorted and drawn by range, so a shared
    // batch would draw in the wrong place.
    const int unitFirstBatch = m_Units.back().firstBatch;
    // Only the latest batch can be extended, because joining an older one would change the drawing
    // order. Textures A, B, A make three batches.
    Batch* batch = static_cast<int>(m_Batches.size()) > unitFirstBatch ? &m_Batches.back() : nullptr;
    if (!batch || batch->texture != texture || batch->blend != blend || batch->clip != clip) {
        m_Batches.push_back({texture, blend, clip, static_cast<int>(firstVertex), 0, static_cast<int>(m_Indices.size()), 0});
        // Fetched again because push_back may have moved the batches.
        batch = &m_Batches.back();
    }
    // Indices count from the batch's first vertex, where DrawBatch starts its span. In a batch
    // that starts at vertex 100, a mesh appended at 140 has base 40, so its index 2 becomes 42.
    const int base = static_cast<int>(firstVertex) - batch->firstVertex;
    for (const Index index : indices) m_Indices.push_back(base + static_cast<RenderIndex>(index));
    batch->vertexCount += static_cast<int>(m_Vertices.size() - firstVertex);
    batch->indexCount += static_cast<int>(indices.size());
}

void CanvasWalk::AddDetailLayer(const Graphic& graphic, const Material& material, Color tint,
                                const std::optional<PixelRect>& clip) {
    const TextureId detail = material.GetTexture(ShaderProperty::kDetailTex);
    const Vector2 repeats =
        DetailRepeats(material.GetTextureScale(ShaderProperty::kDetailTex), m_Backend->TextureSize(detail));
    const AffineMatrix& m = graphic.transform().LocalToWorldMatrix();
    // Picks the flat part of the matrix by columns: the x axis, the y axis and the translation.
    const Affine2D toWorld{{m.m[0][0], m.m[1][0]}, {m.m[0][1], m.m[1][1]}, {m.m[0][3], m.m[1][3]}};
    m_Detail.Clear();
    AppendDetailLayer(m_Detail, detail, repeats, material.GetTextureOffset(ShaderProperty::kDetailTex),
                      graphic.GetPixelAdjustedRect(), Color32(tint), toWorld);
    // One depth serves all vertices; Place and ToPixel read only x and y.
    const float z = m.m[2][3];
    for (const MeshPart& part : m_Detail.Parts()) {
        const std::size_t first = m_Vertices.size();
        // Each vertex is taken by value, as its position is replaced before it is stored.
        for (Vertex v : m_Detail.VerticesOf(part)) {
            const Vector3 world{v.position.x, v.position.y, z};
            v.position = Place(world, ToPixel(world));
            m_Vertices.push_back(v);
        }
        AddToBatch(part.texture, part.blend, clip, first, m_Detail.IndicesOf(part));
    }
}

void CanvasWalk::DrawBatch(RenderBackend& backend, const Unit& unit, const Batch& batch) {
    if (batch.clip) {
        backend.SetClipRect(*batch.clip);
    } else {
        // The backend keeps its clip between draws, so a batch without one has to clear what the
        // previous batch set.
        backend.ClearClipRect();
    }
    std::span<const Vertex> vertices(m_Vertices.data() + batch.firstVertex, static_cast<std::size_t>(batch.vertexCount));
    if (unit.mapping.camera) {
        // Converts a copy and leaves m_Vertices in world units. The span then points into
        // m_Pixels, which the next camera batch overwrites, so it is good for this draw only.
        m_Pixels.assign(vertices.begin(), vertices.end());
        for (Vertex& v : m_Pixels) v.position = unit.mapping.view.WorldToPixel(v.position);
        vertices = m_Pixels;
    }
    const std::span<const RenderIndex> indices(m_Indices.data() + batch.firstIndex,
                                               static_cast<std::size_t>(batch.indexCount));
    if (backend.DrawGeometry(vertices, indices, batch.texture, batch.blend)) {
        ++m_Stats.drawCalls;
    } else {
        ++m_Stats.rejectedDraws;
    }
}

void CanvasWalk::DrawUnit(RenderBackend& backend, const Unit& unit) {
    for (int b = unit.firstBatch; b < unit.firstBatch + unit.batchCount; ++b)
        DrawBatch(backend, unit, m_Batches[static_cast<std::size_t>(b)]);
    // Keeps the last batch's clip from cutting whatever is drawn next.
    backend.ClearClipRect();
}

// Call after Build. Units are marked as drawn, so a second call for the same camera submits
// nothing and DrawRemaining passes over them. Vertices go to the queue in world units, unlike in
// DrawBatch, which converts them first.
void CanvasWalk::SubmitCameraUnits(const Camera& camera, RenderQueue& queue) {
    const OrthographicProjection projection = camera.Projection();
    const PixelRect viewport = projection.ViewportPixels();
    const bool wholeTarget = viewport == PixelRect{0, 0, projection.targetSize.width, projection.targetSize.height};
    for (Unit& unit : m_Units) {
        if (unit.mapping.camera != &camera || unit.drawn) continue;
        unit.drawn = true;
        for (int b = unit.firstBatch; b < unit.firstBatch + unit.batchCount; ++b) {
            const Batch& batch = m_Batches[static_cast<std::size_t>(b)];
            std::optional<PixelRect> clip = batch.clip;
            // A camera that covers only part of the target must not draw outside its viewport,
            // even where a batch has no clip. A viewport of {0, 0, 960, 1080} cuts a clip of {900,
            // 0, 200, 100} down to {900, 0, 60, 100}.
            if (!wholeTarget) clip = Intersect(viewport, clip);
            const MeshItem item{batch.texture, unit.sortingLayer, unit.sortingOrder, unit.z,
                                batch.blend, clip};
            queue.SubmitMesh(item,
                             std::span<const Vertex>(m_Vertices.data() + batch.firstVertex,
                                                     static_cast<std::size_t>(batch.vertexCount)),
                             std::span<const RenderIndex>(m_Indices.data() + batch.firstIndex,
                                                          static_cast<std::size_t>(batch.indexCount)));
            ++m_Stats.cameraBatches;
        }
    }
}

// Draws in the order Build sorted: camera units that were not submitted come first, then the
// overlay units on top. The mark makes a second call draw nothing until Build fills the list
// again.
void CanvasWalk::DrawRemaining(RenderBackend& backend) {
    for (Unit& unit : m_Units) {
        if (unit.drawn) continue;
        unit.drawn = true;
        DrawUnit(backend, unit);
    }
}

}  // namespace engine::detail
