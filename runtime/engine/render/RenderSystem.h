// The render system: in the frame's Render stage it draws every enabled camera, in depth order, into
// the screen or its render texture: each renderer's geometry is built once per frame, then culled
// against each camera's view and submitted through the render queue to the backend.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/CullGroup.h"
#include "runtime/engine/render/MeshBuffer.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace engine {

class Camera;
class Renderer;

struct RenderFrameStats {
    int cameras = 0;          // cameras that drew
    int skippedCameras = 0;   // cameras whose target texture is gone
    int renderersBuilt = 0;   // renderers asked for geometry: on a layer some camera shows and not culled by
                              // their cheap bounds beforehand
    int renderersDrawn = 0;   // renderer and camera pairs submitted
    int renderersCulled = 0;  // renderer and camera pairs left out: outside the camera's view
    int groupsCulled = 0;     // cull groups whose bounds no camera sees: their renderers are skipped unread
    int renderersGrouped = 0; // renderers skipped so (not counted among the pairs above)
    RenderQueueStats queue;   // summed over the cameras
};

// One per application, on the main thread. The backend and the frame loop must outlive it (declare
// it after both). Render expects a frame begun on the backend (the application's frame callback).
class RenderSystem {
public:
    // With a loop, Render runs in its Render stage; without one, call Render by hand.
    RenderSystem(RenderBackend& backend, FrameLoop* loop);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws all cameras and leaves the backend on its output. Cameras and renderers that join or
    // leave meanwhile (none should: drawing runs no game code) count from the next frame.
    void Render();

    RenderBackend& Backend() { return m_Backend; }
    const RenderFrameStats& LastFrame() const { return m_Stats; }
    // For each camera drawn: after its renderers are queued, before the queue is flushed, so that
    // other systems (the UI's camera canvases) sort their meshes in with them.
    Signal<Camera&, RenderQueue&>& CameraQueued() { return m_CameraQueued; }

private:
    struct Built {
        int objectLayer;
        int sortingLayer;  // place in the sorting-layer order
        std::int32_t sortingOrder;
        float z;
        std::uint32_t firstPart;
        std::uint32_t partCount;
        Rect bounds;
    };
    // A renderer to cull, with its place in the draw list (where its cull entry is).
    struct Candidate {
        Renderer* renderer;
        std::uint32_t index;
    };
    struct CameraEntry {
        float depth;
        std::uint32_t order;
        Camera* camera;
        Rect visible;  // world rectangle it shows this frame
    };

    // How many cameras showing `layer` could see `bounds`; `showing` gets how many show the layer.
    int CamerasSeeing(int layer, const Rect& bounds, int& showing) const;
    // Every live group's verdict for this frame, in one pass over the group table: hidden when it has
    // bounds for this frame and no camera's view overlaps them (whatever it shows: the members' layers
    // are not read).
    void DecideGroups();
    // The renderers not skipped with their group, in list order, into m_Candidates.
    void GatherCandidates();
    // Of the candidates [first, last), those on a layer some camera shows that a camera may see, by
    // their cull entries alone, into m_Survivors; each survivor's renderer is asked of the cache.
    void CullCandidates(int layersShown, std::size_t first, std::size_t last);
    // Builds m_Survivors' geometry into m_Frame, listing it in m_Built.
    void BuildSurvivors();
    void BuildAll(int layersShown);
    void DrawCamera(Camera& camera);
    void ClearViewport(const Camera& camera, PixelRect viewport, bool wholeTarget);

    RenderBackend& m_Backend;
    FrameLoop* m_Loop;
    SubscriptionToken m_Subscription = 0;
    RenderQueue m_Queue;
    MeshBuffer m_Frame;  // every built renderer's geometry this frame
    std::vector<Built> m_Built;
    std::vector<Candidate> m_Candidates;  // this frame's, kept for its capacity
    std::vector<Candidate> m_Survivors;   // the candidates of the chunk being built
    std::vector<CameraEntry> m_Cameras;
    // Per cull-group slot, this frame: the group held there when no camera sees it, else 0. A member
    // still naming a released group whose slot is taken again differs from it, so is not hidden.
    std::vector<CullGroupId> m_HiddenGroups;
    RenderFrameStats m_Stats;
    Signal<Camera&, RenderQueue&> m_CameraQueued;
};

}  // namespace engine
