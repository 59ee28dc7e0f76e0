// The process-wide lists of what is drawn: the enabled renderers and cameras in the order they were
// enabled (the last tie-break of the draw order), and the screen's pixel size that cameras without a
// target texture project onto. Main thread only; renderers and cameras join and leave by themselves.
#pragma once

#include <span>
#include <vector>

#include "runtime/engine/core/SlotTable.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Affine2D.h"
#include "runtime/engine/render/CullGroup.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class Transform;

// What the render system culls a listed renderer by without reading the renderer or its object: kept
// beside the draw list, set when the renderer joins and again whenever its shape or material changes.
struct RenderCullEntry {
    const Transform* transform = nullptr;  // the renderer's object's
    const Material* material = nullptr;    // its shared material: a circle ring draws outside `local`
    Box2D local;                           // object space; holds what it draws, when `hasBounds`
    int layer = 0;                         // the object's layer
    bool hasBounds = false;
};

// A member's place in a draw list while it is in one. Copies start outside every list (a copied
// component joins by itself when enabled).
struct RenderSlot {
    int index = -1;

    RenderSlot() = default;
    RenderSlot(const RenderSlot&) {}
    RenderSlot& operator=(const RenderSlot&) { return *this; }
};

class RenderWorld {
public:
    // Live entries in the order they joined, with null entries where renderers left: the holes are
    // closed only once they are a good part of the list, because closing them renumbers every renderer
    // after the first hole (a cache miss each, every frame pooled objects come and go). The span stays
    // valid until the next join or leave.
    static std::span<Renderer* const> Renderers();
    // Beside Renderers() (read it first): each renderer's cull group (0 at a hole), from the list itself,
    // so that a culled group's members are skipped without touching them.
    static std::span<const CullGroupId> RendererGroups();
    // Beside Renderers() too (read it first): each renderer's cull entry. Layers changed since the last
    // call are brought in first.
    static std::span<const RenderCullEntry> RendererCullEntries();
    static std::span<Camera* const> Cameras();

    // The live group held in `slot` of the group table when it has bounds for the frame being drawn
    // (copied into `bounds`), else 0 (a free slot, or no bounds set since the last frame drawn).
    static CullGroupId CullGroupInSlot(std::uint32_t slot, Rect& bounds);
    // Slots in the group table: every live group's slot is below it.
    static std::uint32_t CullGroupSlots();
    // Called by the render system when a frame has been drawn: the groups' bounds expire.
    static void FrameDrawn();

    // The output's size in pixels; the render system sets it every frame from the backend. Starts at
    // 1280 x 720, so camera maths works before the first frame (and in tests without a backend).
    static PixelSize ScreenSize();
    static void SetScreenSize(PixelSize size);

private:
    friend class Camera;
    friend class CullGroup;
    friend class Renderer;

    // Members are removed by leaving a hole, so that the order of the others never changes. Cameras'
    // holes are closed on the next read; renderers' once there are more than kRendererHoles and they
    // are an eighth of the list.
    template <class T>
    struct List {
        std::vector<T*> items;
        std::vector<CullGroupId> groups;  // beside items, for renderers (0 for cameras)
        std::vector<RenderCullEntry> cull;  // beside items, for renderers only
        std::size_t holes = 0;
    };
    struct GroupState {
        Rect bounds;
        std::uint64_t boundsFrame = 0;  // frames drawn when the bounds were set; valid while still so
    };

    static void Join(Renderer& renderer);
    static void Leave(Renderer& renderer);
    static void Join(Camera& camera);
    static void Leave(Camera& camera);
    // The renderer's group as held in the list, when it is in it.
    static void RegroupRenderer(const Renderer& renderer, CullGroupId group);
    // Sets the renderer's cull entry anew from the renderer, when it is in the list.
    static void ReshapeRenderer(const Renderer& renderer);
    static RenderCullEntry CullEntryOf(const Renderer& renderer);

    static CullGroupId CreateCullGroup();
    static void ReleaseCullGroup(CullGroupId id);
    // `grow`: merge into this frame's bounds, when set; otherwise replace them.
    static void SetCullGroupBounds(CullGroupId id, const Rect& bounds, bool grow);
    // The bounds of the last frame drawn, when it had some, hold for this frame too.
    static void KeepCullGroupBounds(CullGroupId id);
    static GroupState* LiveGroup(CullGroupId id);

    template <class T> static void JoinList(List<T>& list, T& item, CullGroupId group);
    template <class T> static void LeaveList(List<T>& list, T& item);
    template <class T> static std::span<T* const> Compacted(List<T>& list);
    static constexpr std::size_t kRendererHoles = 64;
    static List<Renderer>& RendererList();
    static List<Camera>& CameraList();
    static SlotTable<GroupState>& Groups();
    static inline std::uint64_t s_FramesDrawn = 1;
    static inline std::uint32_t s_LayerChangesSeen = 0;  // GameObject::LayerChangeCount as of the entries
};

}  // namespace engine
