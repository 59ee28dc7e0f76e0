// Drawing the cameras: order by depth, one geometry build for everything a camera may show, then per
// camera the target, the clear, the cull against its visible world rectangle and the queue flush.
#include "runtime/engine/render/RenderSystem.h"

#include <algorithm>

#include "runtime/engine/core/Prefetch.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

RenderSystem::RenderSystem(RenderBackend& backend, FrameLoop* loop) : m_Backend(backend), m_Loop(loop) {
    if (m_Loop) m_Subscription = m_Loop->Stage(FrameStage::Render).Subscribe([this] { Render(); });
    RenderWorld::SetScreenSize(m_Backend.OutputSize());
}

RenderSystem::~RenderSystem() {
    if (m_Loop) m_Loop->Stage(FrameStage::Render).Unsubscribe(m_Subscription);
}

void RenderSystem::Render() {
    m_Stats = {};
    RenderWorld::SetScreenSize(m_Backend.OutputSize());

    m_Cameras.clear();
    int layersShown = 0;
    for (Camera* camera : RenderWorld::Cameras()) {
        m_Cameras.push_back({camera->Depth(), static_cast<std::uint32_t>(m_Cameras.size()), camera,
                             camera->Projection().VisibleWorldRect()});
        layersShown |= camera->CullingMask();
    }
    std::sort(m_Cameras.begin(), m_Cameras.end(), [](const CameraEntry& a, const CameraEntry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });

    BuildAll(layersShown);
    for (const CameraEntry& entry : m_Cameras) DrawCamera(*entry.camera);
    m_Backend.SetRenderTarget({});
    RenderWorld::FrameDrawn();
}

int RenderSystem::CamerasSeeing(int layer, const Rect& bounds, int& showing) const {
    int seeing = 0;
    showing = 0;
    for (const CameraEntry& entry : m_Cameras) {
        if (!entry.camera->Shows(layer)) continue;
        ++showing;
        if (bounds.Overlaps(entry.visible)) ++seeing;
    }
    return seeing;
}

void RenderSystem::DecideGroups() {
    const std::uint32_t slots = RenderWorld::CullGroupSlots();
    m_HiddenGroups.assign(slots, 0);
    for (std::uint32_t slot = 0; slot < slots; ++slot) {
        Rect bounds;
        const CullGroupId group = RenderWorld::CullGroupInSlot(slot, bounds);
        if (group == 0) continue;
        bool seen = false;
        for (const CameraEntry& entry : m_Cameras) seen = seen || bounds.Overlaps(entry.visible);
        if (seen) continue;
        m_HiddenGroups[slot] = group;
        ++m_Stats.groupsCulled;
    }
}

void RenderSystem::GatherCandidates() {
    m_Candidates.clear();
    const std::span<Renderer* const> renderers = RenderWorld::Renderers();
    const std::span<const CullGroupId> groups = RenderWorld::RendererGroups();
    const std::size_t slots = m_HiddenGroups.size();  // a group made during this frame's build has none
    // The group first: a hidden group's member (most of the list) is passed by its group alone. A hole
    // is in no group.
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const CullGroupId group = groups[i];
        const auto slot = static_cast<std::uint32_t>(group);
        if (group != 0 && slot < slots && m_HiddenGroups[slot] == group) {
            ++m_Stats.renderersGrouped;
            continue;
        }
        Renderer* renderer = renderers[i];
        if (!renderer) continue;  // a hole left by a renderer that went
        m_Candidates.push_back({renderer, static_cast<std::uint32_t>(i)});
    }
}

void RenderSystem::CullCandidates(int layersShown, std::size_t first, std::size_t last) {
    m_Survivors.clear();
    const std::span<const RenderCullEntry> entries = RenderWorld::RendererCullEntries();
    // Culling reads the candidates' entries, their transforms and the transforms' parents (a moved
    // child's world matrix is computed from its parent's: a snake segment's sprite sits on a child of
    // the segment), not the renderers. Those are cache misses that nothing else in the frame brings
    // in: they are fetched some candidates ahead (past this chunk too), in steps, as each address is in
    // the one before.
    constexpr std::size_t kEntryAhead = 16;
    constexpr std::size_t kTransformAhead = 8;
    constexpr std::size_t kParentAhead = 4;
    const std::size_t count = m_Candidates.size();
    for (std::size_t i = first; i < last; ++i) {
        if (i + kEntryAhead < count) PrefetchLines(&entries[m_Candidates[i + kEntryAhead].index]);
        if (i + kTransformAhead < count) entries[m_Candidates[i + kTransformAhead].index].transform->PrefetchWorld();
        if (i + kParentAhead < count)
            if (const Transform* parent = entries[m_Candidates[i + kParentAhead].index].transform->Parent()) parent->PrefetchWorld();
        const RenderCullEntry& entry = entries[m_Candidates[i].index];
        if (!LayerMask(layersShown).Contains(entry.layer)) continue;
        // A circle ring's material draws beyond the renderer's own box.
        if (entry.hasBounds && !(entry.material && entry.material->Kind() == ShaderKind::CircleRing)) {
            int showing = 0;
            if (CamerasSeeing(entry.layer, WorldRectOf(entry.local, WorldPlacementOf(*entry.transform)), showing) == 0) {
                m_Stats.renderersCulled += showing;
                continue;
            }
        }
        // Built once the chunk is culled: read whole then (sized for a sprite renderer).
        PrefetchLines(m_Candidates[i].renderer, false, sizeof(SpriteRenderer));
        m_Survivors.push_back(m_Candidates[i]);
    }
}

void RenderSystem::BuildSurvivors() {
    const std::span<const RenderCullEntry> entries = RenderWorld::RendererCullEntries();
    for (const Candidate& survivor : m_Survivors) {
        Renderer& renderer = *survivor.renderer;
        const auto firstPart = static_cast<std::uint32_t>(m_Frame.PartCount());
        const std::size_t firstVertex = m_Frame.VertexCount();
        renderer.BuildGeometry(m_Frame, m_Backend);
        ++m_Stats.renderersBuilt;
        const auto partCount = static_cast<std::uint32_t>(m_Frame.PartCount()) - firstPart;
        if (partCount == 0 || m_Frame.VertexCount() == firstVertex) continue;
        // Filled in place: a record put together on the stack and copied in stalls on reading its
        // pieces back whole.
        Built& built = m_Built.emplace_back();
        built.objectLayer = entries[survivor.index].layer;
        built.sortingLayer = SortingLayer::GetLayerValueFromID(renderer.SortingLayerID());
        built.sortingOrder = renderer.SortingOrder();
        built.z = renderer.transform().Position().z;
        built.firstPart = firstPart;
        built.partCount = partCount;
        built.bounds = m_Frame.Bounds(firstVertex);
    }
}

void RenderSystem::BuildAll(int layersShown) {
    m_Frame.Clear();
    m_Built.clear();
    if (m_Cameras.empty()) return;
    DecideGroups();
    GatherCandidates();
    // Culled and built a chunk at a time, in list order: a survivor is built while its entry, its
    // transform and its renderer (fetched when it survived) are still in the cache. Culling everything
    // first would have them fall out again before the build came back to them.
    constexpr std::size_t kChunk = 64;
    for (std::size_t first = 0; first < m_Candidates.size(); first += kChunk) {
        CullCandidates(layersShown, first, std::min(first + kChunk, m_Candidates.size()));
        BuildSurvivors();
    }
}

void RenderSystem::ClearViewport(const Camera& camera, PixelRect viewport, bool wholeTarget) {
    if (camera.ClearFlags() != CameraClearFlags::SolidColor) return;
    if (wholeTarget) {
        m_Backend.Clear(camera.BackgroundColor());
        return;
    }
    // Clear fills the whole target, so a part of it is filled by a rectangle (blended by its alpha).
    const Color32 color(camera.BackgroundColor());
    const auto x0 = static_cast<float>(viewport.x);
    const auto y0 = static_cast<float>(viewport.y);
    const auto x1 = static_cast<float>(viewport.x + viewport.width);
    const auto y1 = static_cast<float>(viewport.y + viewport.height);
    const Vertex corners[4] = {{{x0, y0}, color, {}}, {{x1, y0}, color, {}}, {{x1, y1}, color, {}}, {{x0, y1}, color, {}}};
    const RenderIndex indices[6] = {0, 1, 2, 0, 2, 3};
    m_Backend.DrawGeometry(corners, indices, {}, BlendMode::Alpha);
}

void RenderSystem::DrawCamera(Camera& camera) {
    const TextureId target = camera.TargetTexture().texture;
    if (camera.HasTargetTexture() && !m_Backend.IsValid(target)) {
        ++m_Stats.skippedCameras;
        return;
    }
    if (!m_Backend.SetRenderTarget(target)) {
        ++m_Stats.skippedCameras;
        return;
    }
    ++m_Stats.cameras;
    const OrthographicProjection projection = camera.Projection();
    const PixelRect viewport = projection.ViewportPixels();
    const PixelSize size = projection.targetSize;
    const bool wholeTarget = viewport == PixelRect{0, 0, size.width, size.height};
    ClearViewport(camera, viewport, wholeTarget);

    const Rect visible = projection.VisibleWorldRect();
    const std::optional<PixelRect> clip = wholeTarget ? std::nullopt : std::optional<PixelRect>(viewport);
    const std::span<const MeshPart> parts = m_Frame.Parts();
    for (const Built& built : m_Built) {
        if (!camera.Shows(built.objectLayer)) continue;
        if (!built.bounds.Overlaps(visible)) {
            ++m_Stats.renderersCulled;
            continue;
        }
        ++m_Stats.renderersDrawn;
        for (std::uint32_t p = built.firstPart; p < built.firstPart + built.partCount; ++p) {
            const MeshPart& part = parts[p];
            const MeshItem item{part.texture, built.sortingLayer, built.sortingOrder, built.z, part.blend, clip};
            m_Queue.SubmitMeshInPlace(item, m_Frame.VerticesOf(part), m_Frame.IndicesOf(part));
        }
    }
    m_CameraQueued.Emit(camera, m_Queue);
    m_Queue.SetView(projection.ToView());
    const RenderQueueStats drawn = m_Queue.Flush(m_Backend);
    m_Stats.queue.quads += drawn.quads;
    m_Stats.queue.meshes += drawn.meshes;
    m_Stats.queue.drawCalls += drawn.drawCalls;
    m_Stats.queue.skippedQuads += drawn.skippedQuads;
    m_Stats.queue.skippedMeshes += drawn.skippedMeshes;
}

}  // namespace engine
