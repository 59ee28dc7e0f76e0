// LayoutRebuilder: finds the layout root above a changed rectangle, queues it, and rebuilds layouts:
// sizes bottom-up, then rectangles top-down, all horizontal before all vertical.
#pragma once

namespace engine {

class RectTransform;

// Marks are queued and the UI system runs them once per frame before drawing (RebuildPending);
// ForceRebuildLayoutImmediate runs one root at once. Main thread only.
class LayoutRebuilder {
public:
    // Queues the topmost enabled layout group above `rect` (through a chain of parents that all have
    // groups), or `rect` itself when it has an enabled layout controller; otherwise nothing.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out `layoutRoot` and everything it drives now; a pending mark of it is dropped.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Rebuilds the queued roots in the order they were marked. Roots marked during it (a nested
    // layout whose size changed) are rebuilt in the same call; a root is rebuilt at most once per call.
    static void RebuildPending();
    static bool HasPending();

private:
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
