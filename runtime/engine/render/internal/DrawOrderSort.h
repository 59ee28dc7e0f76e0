// The render queue's sort: keys of a frame's draws ordered by layer and order, then depth, ties in
// submission order, by byte-wise radix passes that skip every byte all keys share (most of them).
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

struct DrawKey {
    std::uint64_t layerOrder;     // sorting layer's place and order in layer, each biased to sort unsigned
    std::uint64_t depthSequence;  // depth (farther first) in the high half, submission index in the low
};

// Sorts `keys` ascending by layerOrder, then depthSequence. The low halves of depthSequence must count up
// in the order the keys lie (submission order): the passes are stable, so they never read them.
// `scratch` is a buffer kept for its capacity.
void SortDrawKeys(std::vector<DrawKey>& keys, std::vector<DrawKey>& scratch);

}  // namespace engine::detail
