// The canvas walk: rectangles top-down, canvas-group alpha, masks as clip rectangles, culling, and
// the graphics' meshes turned into output-pixel vertices batched by texture, blend mode and clip.
#include "runtime/engine/ui/internal/CanvasWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine::detail {
namespace {

std::optional<PixelRect> Intersect(const PixelRect& a, const std::optional<PixelRect>& b) {
    if (!b) return a;
    const int x0 = std::max(a.x, b->x);
    const int y0 = std::max(a.y, b->y);
    const int x1 = std::min(a.x + a.width, b->x + b->width);
    const int y1 = std::min(a.y + a.height, b->y + b->height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool KeyNotAbove(int layer, int order, int limitLayer, int limitOrder) {
    return layer != limitLayer ? layer < limitLayer : order <= limitOrder;
}

}  // namespace

Vector2 CanvasWalk::ToPixel(Vector3 world) const {
    if (m_Mapping.camera) return m_Mapping.view.WorldToPixel({world.x, world.y});
    return {world.x * m_Mapping.screenToOutput.x, m_Mapping.outputHeight - world.y * m_Mapping.screenToOutput.y};
}

void CanvasWalk::Build(const Scene& scene, PixelSize outputSize) {
    m_Units.clear();
    m_Batches.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Deferred.clear();
    m_Stats = {};
    m_NextCameraUnit = 0;
    m_OverlayDrawn = false;

    const UIRegistry& registry = UIRegistry::Get();
    const Vector2 screen = registry.screenSize;
    for (std::size_t i = 0; i < registry.canvases.size(); ++i) {
        Canvas& canvas = *registry.canvases[i];
        if (!canvas.IsActiveAndEnabled() || &canvas.gameObject().GetScene() != &scene || !canvas.IsRootCanvas())
            continue;
        Mapping mapping;
        const ICanvasCamera* camera =
            canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera ? canvas.WorldCamera() : nullptr;
        if (camera) {
            mapping.camera = true;
            mapping.view = camera->CanvasView();
        } else {
            mapping.screenToOutput = {screen.x > 0.0f ? static_cast<float>(outputSize.width) / screen.x : 1.0f,
                                      screen.y > 0.0f ? static_cast<float>(outputSize.height) / screen.y : 1.0f};
            mapping.outputHeight = static_cast<float>(outputSize.height);
        }
        WalkUnit(canvas, mapping, 1.0f);
        // Nested override canvases found meanwhile (and those inside them) become units of their own.
        for (std::size_t k = 0; k < m_Deferred.size(); ++k) {
            const Deferred deferred = m_Deferred[k];
            WalkUnit(*deferred.canvas, deferred.mapping, deferred.alpha);
        }
        m_Deferred.clear();
    }
    std::stable_sort(m_Units.begin(), m_Units.end(), [](const Unit& a, const Unit& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });
    m_CameraUnitCount = static_cast<std::size_t>(
        std::count_if(m_Units.begin(), m_Units.end(), [](const Unit& unit) { return !unit.overlay; }));
    m_Stats.units = static_cast<int>(m_Units.size());
    m_Stats.batches = static_cast<int>(m_Batches.size());
    m_Stats.vertices = static_cast<int>(m_Vertices.size());
}

void CanvasWalk::WalkUnit(Canvas& canvas, const Mapping& mapping, float alpha) {
    m_Mapping = mapping;
    m_Depth = 0;
    const std::size_t index = m_Units.size();
    m_Units.push_back({!mapping.camera, canvas.SortingLayer(), canvas.SortingOrder(), static_cast<int>(index),
                       static_cast<int>(m_Batches.size()), 0});
    State state;
    state.alpha = alpha;
    WalkNode(canvas.transform(), &canvas.rectTransform(), state, true);
    m_Units[index].batchCount = static_cast<int>(m_Batches.size()) - m_Units[index].firstBatch;
}

void CanvasWalk::WalkNode(const Transform& node, RectTransform* rect, const State& state, bool isUnitRoot) {
    if (!node.gameObject().ActiveInHierarchy()) return;
    if (rect) {
        if (isUnitRoot) {
            rect->Sync();
        } else {
            const RectTransform* parent = rect->ParentRectTransform();
            rect->Apply(parent ? parent->m_Rect : Rect{});
        }
    }

    State inner = state;
    const Mask* mask = nullptr;
    const RectMask2D* rectMask = nullptr;
    if (rect) {
        const std::vector<UIPart>& parts = rect->Parts();
        bool hasGraphic = false;
        for (const UIPart& part : parts) {
            if (!part.IsLive()) continue;
            if (Canvas* canvas = part.AsCanvas()) {
                if (!isUnitRoot && canvas->OverrideSorting()) {
                    m_Deferred.push_back({canvas, m_Mapping, state.alpha});
                    return;
                }
            } else if (const CanvasGroup* group = part.AsCanvasGroup()) {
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
                    DrawGraphic(*graphic, inner);
                }
            }
        }
    }
    // Masks clip what lies below them.
    if (rect && mask && mask->MaskEnabled()) inner.clip = ClipOf(node, rect->m_Rect, inner.clip);
    if (rect && rectMask) inner.clip = ClipOf(node, rectMask->ClipRect(), inner.clip);
    if (rect) {
        // Index loop: if a callback changes the children, the list is refreshed in place.
        const auto& children = rect->ChildRects();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const ChildRect child = children[i];
            WalkNode(*child.transform, child.Live(), inner, false);
        }
    } else {
        for (int i = 0; i < node.ChildCount(); ++i) {
            const Transform& child = node.GetChild(i);
            WalkNode(child, child.gameObject().GetComponent<RectTransform>(), inner, false);
        }
    }
}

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
    return Intersect(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}, outer);
}

void CanvasWalk::DrawGraphic(Graphic& graphic, const State& state) {
    graphic.m_Depth = -1;
    if (state.alpha <= 0.0f) return;
    if (graphic.m_VerticesDirty) {
        graphic.Rebuild();
        ++m_Stats.meshesRebuilt;
    }
    const VertexHelper& mesh = graphic.m_Mesh;
    if (mesh.CurrentIndexCount() == 0) return;

    const UIMaterial& material = graphic.MaterialForRendering();
    Color tint = material.Tint();
    tint.a *= state.alpha;
    const bool plain = tint == Color::White();
    const Vector2 uvScale = material.MainTextureScale();
    const Vector2 uvOffset = material.MainTextureOffset();
    const std::optional<PixelRect> clip = graphic.Maskable() ? state.clip : std::nullopt;
    const AffineMatrix& toWorld = graphic.transform().LocalToWorldMatrix();

    const std::size_t firstVertex = m_Vertices.size();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const UIVertex& v : mesh.Vertices()) {
        const Vector2 p = ToPixel(toWorld.MultiplyPoint(v.position));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        const Color32 color = plain ? v.color : Color32(static_cast<Color>(v.color) * tint);
        // UI texture coordinates start at the bottom; the backend's at the top row.
        const Vector2 uv{v.uv0.x * uvScale.x + uvOffset.x, 1.0f - (v.uv0.y * uvScale.y + uvOffset.y)};
        m_Vertices.push_back({p, color, uv});
    }
    if (clip && !(maxX > static_cast<float>(clip->x) && minX < static_cast<float>(clip->x + clip->width) &&
                  maxY > static_cast<float>(clip->y) && minY < static_cast<float>(clip->y + clip->height))) {
        m_Vertices.resize(firstVertex);
        ++m_Stats.graphicsCulled;
        return;
    }

    const TextureId texture = graphic.MainTexture();
    const BlendMode blend = material.Blend();
    const int unitFirstBatch = m_Units.back().firstBatch;
    Batch* batch = static_cast<int>(m_Batches.size()) > unitFirstBatch ? &m_Batches.back() : nullptr;
    if (!batch || batch->texture != texture || batch->blend != blend || batch->clip != clip) {
        m_Batches.push_back({texture, blend, clip, static_cast<int>(firstVertex), 0, static_cast<int>(m_Indices.size()), 0});
        batch = &m_Batches.back();
    }
    const int base = static_cast<int>(firstVertex) - batch->firstVertex;
    for (const int index : mesh.Indices()) m_Indices.push_back(base + index);
    batch->vertexCount += mesh.CurrentVertCount();
    batch->indexCount += mesh.CurrentIndexCount();
    graphic.m_Depth = m_Depth++;
    ++m_Stats.graphicsDrawn;
}

void CanvasWalk::DrawUnit(RenderBackend& backend, const Unit& unit) {
    for (int b = unit.firstBatch; b < unit.firstBatch + unit.batchCount; ++b) {
        const Batch& batch = m_Batches[static_cast<std::size_t>(b)];
        if (batch.clip) {
            backend.SetClipRect(*batch.clip);
        } else {
            backend.ClearClipRect();
        }
        const std::span<const Vertex> vertices(m_Vertices.data() + batch.firstVertex,
                                               static_cast<std::size_t>(batch.vertexCount));
        const std::span<const RenderIndex> indices(m_Indices.data() + batch.firstIndex,
                                                   static_cast<std::size_t>(batch.indexCount));
        if (backend.DrawGeometry(vertices, indices, batch.texture, batch.blend)) {
            ++m_Stats.drawCalls;
        } else {
            ++m_Stats.rejectedDraws;
        }
    }
    backend.ClearClipRect();
}

void CanvasWalk::DrawCameraUnitsUntil(RenderBackend& backend, int sortingLayer, int sortingOrder) {
    while (m_NextCameraUnit < m_CameraUnitCount) {
        const Unit& unit = m_Units[m_NextCameraUnit];
        if (!KeyNotAbove(unit.sortingLayer, unit.sortingOrder, sortingLayer, sortingOrder)) break;
        DrawUnit(backend, unit);
        ++m_NextCameraUnit;
    }
}

void CanvasWalk::DrawRemaining(RenderBackend& backend) {
    for (; m_NextCameraUnit < m_CameraUnitCount; ++m_NextCameraUnit) DrawUnit(backend, m_Units[m_NextCameraUnit]);
    if (m_OverlayDrawn) return;
    m_OverlayDrawn = true;
    for (std::size_t i = m_CameraUnitCount; i < m_Units.size(); ++i) DrawUnit(backend, m_Units[i]);
}

}  // namespace engine::detail
