// Collects the quads of one frame (sprites, UI) and draws them in order through a backend: sorted
// by sorting layer, then order in layer, then z (larger z is farther, so drawn first), then
// submission order; neighbours sharing texture, blend and clip go to the backend as one batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/engine/render/Quad.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/View2D.h"

namespace engine {

struct RenderQueueStats {
    std::int64_t quads = 0;         // quads drawn
    std::int64_t drawCalls = 0;     // batches handed to the backend
    std::int64_t skippedQuads = 0;  // quads in batches the backend refused (a stale texture)
};

// Buffers keep their capacity across frames, so a steady frame allocates nothing.
class RenderQueue {
public:
    explicit RenderQueue(std::size_t expectedQuads = 1024);

    // The view Flush maps world units through.
    void SetView(const View2D& view) { m_View = view; }
    const View2D& View() const { return m_View; }

    void Submit(const QuadItem& item);
    std::size_t Count() const { return m_Items.size(); }
    void Clear() { m_Items.clear(); }

    // Draws everything submitted onto the backend's current target and empties the queue. Leaves the
    // clip rectangle cleared.
    RenderQueueStats Flush(RenderBackend& backend);

private:
    struct SortKey {
        int sortingLayer;
        std::int16_t sortingOrder;
        float z;
        std::uint32_t item;  // submission index: the last tie-break, which keeps equal keys stable
    };

    void SortKeys();
    bool SubmitBatch(RenderBackend& backend, const QuadItem& first);

    View2D m_View;
    std::vector<QuadItem> m_Items;
    std::vector<SortKey> m_Keys;
    std::vector<Vertex> m_Vertices;
    std::vector<RenderIndex> m_Indices;
};

}  // namespace engine
