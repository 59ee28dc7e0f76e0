// Radix passes over the 12 bytes that order (4 of depth, then 8 of layer and order), skipping every
// byte all keys share: a frame's keys vary in few bytes (a handful of layers, orders in a small range,
// a few depths).
#include "runtime/engine/render/internal/DrawOrderSort.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/core/RadixSort.h"

namespace engine::detail {
namespace {

constexpr std::size_t kRadixFrom = 128;  // fewer keys sort faster by comparison
constexpr int kSequenceBytes = 4;        // the low half of depthSequence: already in order, never read

bool Before(const DrawKey& a, const DrawKey& b) {
    return a.layerOrder != b.layerOrder ? a.layerOrder < b.layerOrder : a.depthSequence < b.depthSequence;
}

}  // namespace

void SortDrawKeys(std::vector<DrawKey>& keys, std::vector<DrawKey>& scratch) {
    assert(std::adjacent_find(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
               return static_cast<std::uint32_t>(a.depthSequence) >= static_cast<std::uint32_t>(b.depthSequence);
           }) == keys.end());
    if (keys.size() < kRadixFrom) {
        std::sort(keys.begin(), keys.end(), Before);
        return;
    }
    scratch.resize(keys.size());
    DrawKey* const own = keys.data();
    DrawKey* const spare = scratch.data();
    // Depth first, then layer and order: the stable passes keep each earlier order among equals.
    DrawKey* sorted = RadixSortByKey(
        own, spare, keys.size(), [](const DrawKey& key) { return key.depthSequence; }, kSequenceBytes);
    sorted = RadixSortByKey(sorted, sorted == own ? spare : own, keys.size(),
                            [](const DrawKey& key) { return key.layerOrder; });
    if (sorted != own) keys.swap(scratch);
}

}  // namespace engine::detail
