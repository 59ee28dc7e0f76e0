// Render queue: a sort over small keys (no temporary buffers, unlike std::stable_sort) and batching
// of neighbouring quads into shared vertex and index buffers.
#include "runtime/engine/render/RenderQueue.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

bool SameBatch(const QuadItem& a, const QuadItem& b) {
    return a.texture == b.texture && a.blend == b.blend && a.clipRect == b.clipRect;
}

}  // namespace

RenderQueue::RenderQueue(std::size_t expectedQuads) {
    m_Items.reserve(expectedQuads);
    m_Keys.reserve(expectedQuads);
    m_Vertices.reserve(expectedQuads * 4);
    m_Indices.reserve(expectedQuads * 6);
}

void RenderQueue::Submit(const QuadItem& item) {
    assert(!std::isnan(item.z) && "z orders the queue and must be a number");
    m_Items.push_back(item);
}

void RenderQueue::SortKeys() {
    m_Keys.clear();
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const QuadItem& item = m_Items[i];
        m_Keys.push_back({item.sortingLayer, item.sortingOrder, item.z, static_cast<std::uint32_t>(i)});
    }
    std::sort(m_Keys.begin(), m_Keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.item < b.item;
    });
}

bool RenderQueue::SubmitBatch(RenderBackend& backend, const QuadItem& first) {
    if (first.clipRect) {
        backend.SetClipRect(*first.clipRect);
    } else {
        backend.ClearClipRect();
    }
    const bool drawn = backend.DrawGeometry(m_Vertices, m_Indices, first.texture, first.blend);
    m_Vertices.clear();
    m_Indices.clear();
    return drawn;
}

RenderQueueStats RenderQueue::Flush(RenderBackend& backend) {
    RenderQueueStats stats;
    SortKeys();
    const QuadItem* batchFirst = nullptr;
    std::int64_t batchQuads = 0;
    const auto closeBatch = [&] {
        if (!batchFirst) return;
        if (SubmitBatch(backend, *batchFirst)) {
            stats.quads += batchQuads;
            ++stats.drawCalls;
        } else {
            stats.skippedQuads += batchQuads;
        }
        batchFirst = nullptr;
        batchQuads = 0;
    };
    for (const SortKey& key : m_Keys) {
        const QuadItem& item = m_Items[key.item];
        if (batchFirst && !SameBatch(*batchFirst, item)) closeBatch();
        if (!batchFirst) batchFirst = &item;
        const auto base = static_cast<RenderIndex>(m_Vertices.size());
        const QuadVertices corners = BuildQuadVertices(item, m_View);
        m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
        for (const RenderIndex index : QuadTriangleIndices) m_Indices.push_back(base + index);
        ++batchQuads;
    }
    closeBatch();
    backend.ClearClipRect();
    m_Items.clear();
    return stats;
}

}  // namespace engine
