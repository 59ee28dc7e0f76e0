// The draw lists: joining appends, leaving leaves a hole, and reading closes the holes (for renderers,
// once there are enough of them) while keeping the order (and each member's slot up to date). And the cull groups' table, slots reused
// under a new generation.
#include "runtime/engine/render/RenderWorld.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {
namespace {

// Holds the process-wide state that drawing reads: parallel arrays for renderers and for cameras,
// a table of cull groups and one screen size, each a function-local static built on first use. A
// listed member carries its index into the arrays, so leaving, regrouping and reshaping reach its
// entry without a search, and whatever moves entries must rewrite that index. Closing holes moves
// them, so the group and cull spans match a renderer span only when taken after it. Group bounds
// carry the frame count they were set at and lapse once FrameDrawn raises it.
PixelSize& Screen() {
    static PixelSize size{1280, 720};
    return size;
}

}  // namespace

template <class T>
void RenderWorld::JoinList(List<T>& list, T& item, CullGroupId group) {
    // A second join would overwrite the index and leave the first entry with nothing that could
    // remove it.
    assert(item.m_RenderSlot.index < 0);
    item.m_RenderSlot.index = static_cast<int>(list.items.size());
    list.items.push_back(&item);
    list.groups.push_back(group);
}

template <class T>
void RenderWorld::LeaveList(List<T>& list, T& item) {
    if (item.m_RenderSlot.index < 0) return;
    list.items[static_cast<std::size_t>(item.m_RenderSlot.index)] = nullptr;
    // The cull entry stays as it was, so readers must check the item for null before following
    // that entry's pointers.
    list.groups[static_cast<std::size_t>(item.m_RenderSlot.index)] = 0;
    item.m_RenderSlot.index = -1;
    ++list.holes;
}

template <class T>
std::span<T* const> RenderWorld::Compacted(List<T>& list) {
    if (list.holes > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            T* item = list.items[i];
            if (!item) continue;
            // kept never passes i, so moving in place overwrites no unread entry. With A, null, C,
            // the last moves from 2 to 1, its index becomes 1 and the size drops to 2.
            item->m_RenderSlot.index = static_cast<int>(kept);
            list.groups[kept] = list.groups[i];
            // Cameras never add cull entries, so their array is empty and must not be indexed.
            if (!list.cull.empty()) list.cull[kept] = list.cull[i];
            list.items[kept++] = item;
        }
        list.items.resize(kept);
        list.groups.resize(kept);
        if (!list.cull.empty()) list.cull.resize(kept);
        list.holes = 0;
    }
    return list.items;
}

RenderWorld::List<Renderer>& RenderWorld::RendererList() {
    static List<Renderer> list;
    return list;
}

RenderWorld::List<Camera>& RenderWorld::CameraList() {
    static List<Camera> list;
    return list;
}

SlotTable<RenderWorld::GroupState>& RenderWorld::Groups() {
    static SlotTable<GroupState> groups;
    return groups;
}

std::span<Renderer* const> RenderWorld::Renderers() {
    List<Renderer>& list = RendererList();
    // Both tests must pass: 65 holes among 519 items compact, as 520 exceeds 519, but among 520
    // they wait.
    if (list.holes > kRendererHoles && list.holes * 8 > list.items.size()) return Compacted(list);
    return list.items;
}
std::span<const CullGroupId> RenderWorld::RendererGroups() { return RendererList().groups; }
std::span<Camera* const> RenderWorld::Cameras() { return Compacted(CameraList()); }

void RenderWorld::Join(Renderer& renderer) {
    List<Renderer>& list = RendererList();
    JoinList(list, renderer, renderer.m_CullGroup);
    // Pushed right after JoinList so that all three arrays keep the same length and one index
    // serves them all.
    list.cull.push_back(CullEntryOf(renderer));
}
void RenderWorld::Leave(Renderer& renderer) { LeaveList(RendererList(), renderer); }
void RenderWorld::Join(Camera& camera) { JoinList(CameraList(), camera, 0); }
void RenderWorld::Leave(Camera& camera) { LeaveList(CameraList(), camera); }

void RenderWorld::RegroupRenderer(const Renderer& renderer, CullGroupId group) {
    // An unlisted renderer has no entry to change; Join takes the group from the renderer later.
    if (renderer.m_RenderSlot.index < 0) return;
    RendererList().groups[static_cast<std::size_t>(renderer.m_RenderSlot.index)] = group;
}

RenderCullEntry RenderWorld::CullEntryOf(const Renderer& renderer) {
    RenderCullEntry entry;
    entry.transform = &renderer.transform();
    // A borrowed pointer, so the entry has to be rebuilt whenever the renderer's material is
    // replaced.
    entry.material = renderer.m_Material.get();
    entry.layer = renderer.gameObject().Layer();
    entry.hasBounds = renderer.LocalCullRect(entry.local);
    return entry;
}

void RenderWorld::ReshapeRenderer(const Renderer& renderer) {
    if (renderer.m_RenderSlot.index < 0) return;
    RendererList().cull[static_cast<std::size_t>(renderer.m_RenderSlot.index)] = CullEntryOf(renderer);
}

std::span<const RenderCullEntry> RenderWorld::RendererCullEntries() {
    List<Renderer>& list = RendererList();
    // Layers change seldom (objects set up for a role): then every listed renderer reads its own again.
    if (const std::uint32_t changes = GameObject::LayerChangeCount(); changes != s_LayerChangesSeen) {
        // Compared for inequality only, so several changes since the last read cost a single pass.
        s_LayerChangesSeen = changes;
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (const Renderer* renderer = list.items[i]) list.cull[i].layer = renderer->gameObject().Layer();
    }
    return list.cull;
}

CullGroupId RenderWorld::CreateCullGroup() {
    SlotTable<GroupState>& groups = Groups();
    return groups.PackedId(groups.Take());
}

RenderWorld::GroupState* RenderWorld::LiveGroup(CullGroupId id) { return Groups().Find(id); }

void RenderWorld::ReleaseCullGroup(CullGroupId id) {
    // The full id is checked first, because the slot index alone could free a later group that
    // took the slot.
    if (LiveGroup(id)) Groups().Release(SlotIndexOf(id));
}

void RenderWorld::SetCullGroupBounds(CullGroupId id, const Rect& bounds, bool grow) {
    GroupState* slot = LiveGroup(id);
    if (!slot) return;
    if (!grow) {
        slot->bounds = bounds;
        slot->boundsFrame = s_FramesDrawn;
        return;
    }
    // Growing without bounds set this frame is dropped: a box around only part of the members
    // could hide the rest.
    if (slot->boundsFrame != s_FramesDrawn) return;
    const Rect& had = slot->bounds;
    // The smallest box around both: x from 0 to 2 merged with 1 to 5 gives 0 to 5.
    slot->bounds = Rect::MinMaxRect(std::min(had.XMin(), bounds.XMin()), std::min(had.YMin(), bounds.YMin()),
                                    std::max(had.XMax(), bounds.XMax()), std::max(had.YMax(), bounds.YMax()));
}

void RenderWorld::KeepCullGroupBounds(CullGroupId id) {
    GroupState* slot = LiveGroup(id);
    // A group never given bounds has frame 0, which the first frame's count would otherwise follow.
    if (slot && slot->boundsFrame != 0 && slot->boundsFrame + 1 == s_FramesDrawn) slot->boundsFrame = s_FramesDrawn;
}

CullGroupId RenderWorld::CullGroupInSlot(std::uint32_t slot, Rect& bounds) {
    const SlotTable<GroupState>& groups = Groups();
    if (slot >= groups.Size()) return 0;
    const SlotTable<GroupState>::Slot& group = groups[slot];
    // On a 0 result the caller's bounds are left untouched.
    if (!group.live || group.value.boundsFrame != s_FramesDrawn) return 0;
    bounds = group.value.bounds;
    return groups.PackedId(slot);
}

std::uint32_t RenderWorld::CullGroupSlots() { return Groups().Size(); }

void RenderWorld::FrameDrawn() { ++s_FramesDrawn; }

PixelSize RenderWorld::ScreenSize() { return Screen(); }
void RenderWorld::SetScreenSize(PixelSize size) { Screen() = size; }

}  // namespace engine
