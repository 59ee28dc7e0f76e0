// The draw lists: joining appends, leaving leaves a hole, and reading closes the holes first while
// keeping the order (and each member's slot up to date).
#include "runtime/engine/render/RenderWorld.h"

#include <cassert>

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Renderer.h"

namespace engine {
namespace {

PixelSize& Screen() {
    static PixelSize size{1280, 720};
    return size;
}

}  // namespace

template <class T>
void RenderWorld::JoinList(List<T>& list, T& item) {
    assert(item.m_RenderSlot.index < 0);
    item.m_RenderSlot.index = static_cast<int>(list.items.size());
    list.items.push_back(&item);
}

template <class T>
void RenderWorld::LeaveList(List<T>& list, T& item) {
    if (item.m_RenderSlot.index < 0) return;
    list.items[static_cast<std::size_t>(item.m_RenderSlot.index)] = nullptr;
    item.m_RenderSlot.index = -1;
    ++list.holes;
}

template <class T>
std::span<T* const> RenderWorld::Compacted(List<T>& list) {
    if (list.holes > 0) {
        std::size_t kept = 0;
        for (T* item : list.items) {
            if (!item) continue;
            item->m_RenderSlot.index = static_cast<int>(kept);
            list.items[kept++] = item;
        }
        list.items.resize(kept);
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

std::span<Renderer* const> RenderWorld::Renderers() { return Compacted(RendererList()); }
std::span<Camera* const> RenderWorld::Cameras() { return Compacted(CameraList()); }

void RenderWorld::Join(Renderer& renderer) { JoinList(RendererList(), renderer); }
void RenderWorld::Leave(Renderer& renderer) { LeaveList(RendererList(), renderer); }
void RenderWorld::Join(Camera& camera) { JoinList(CameraList(), camera); }
void RenderWorld::Leave(Camera& camera) { LeaveList(CameraList(), camera); }

PixelSize RenderWorld::ScreenSize() { return Screen(); }
void RenderWorld::SetScreenSize(PixelSize size) { Screen() = size; }

}  // namespace engine
