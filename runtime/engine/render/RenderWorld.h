// The process-wide lists of what is drawn: the enabled renderers and cameras in the order they were
// enabled (the last tie-break of the draw order), and the screen's pixel size that cameras without a
// target texture project onto. Main thread only; renderers and cameras join and leave by themselves.
#pragma once

#include <span>
#include <vector>

#include "runtime/engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Renderer;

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
    // Live entries in the order they joined. The span stays valid until the next join or leave.
    static std::span<Renderer* const> Renderers();
    static std::span<Camera* const> Cameras();

    // The output's size in pixels; the render system sets it every frame from the backend. Starts at
    // 1280 x 720, so camera maths works before the first frame (and in tests without a backend).
    static PixelSize ScreenSize();
    static void SetScreenSize(PixelSize size);

private:
    friend class Camera;
    friend class Renderer;

    // Members are removed by leaving a hole that is closed on the next read, so that the order of
    // the others never changes.
    template <class T>
    struct List {
        std::vector<T*> items;
        std::size_t holes = 0;
    };

    static void Join(Renderer& renderer);
    static void Leave(Renderer& renderer);
    static void Join(Camera& camera);
    static void Leave(Camera& camera);

    template <class T> static void JoinList(List<T>& list, T& item);
    template <class T> static void LeaveList(List<T>& list, T& item);
    template <class T> static std::span<T* const> Compacted(List<T>& list);
    static List<Renderer>& RendererList();
    static List<Camera>& CameraList();
};

}  // namespace engine
