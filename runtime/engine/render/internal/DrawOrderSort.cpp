// Least significant byte first over the 12 bytes that order (4 of depth, 8 of layer and order): one
// pass counts every byte's values, then each byte whose keys do not all share one value is spread.
// A frame's keys vary in few bytes (a handful of layers, orders in a small range, a few depths).
#include "runtime/engine/render/internal/DrawOrderSort.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace engine::detail {
namespace {

constexpr int kDigits = 12;
constexpr std::size_t kRadixFrom = 128;  // fewer keys sort faster by comparison

// Byte `digit` of the ordering bits, least significant first.
std::uint32_t DigitOf(const DrawKey& key, int digit) {
    const std::uint64_t bits = digit < 4 ? key.depthSequence >> 32 : key.layerOrder;
    const int shift = (digit < 4 ? digit : digit - 4) * 8;
    return static_cast<std::uint32_t>(bits >> shift) & 0xffu;
}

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
    std::array<std::array<std::uint32_t, 256>, kDigits> counts{};
    for (const DrawKey& key : keys) {
        const auto depth = static_cast<std::uint32_t>(key.depthSequence >> 32);
        for (int digit = 0; digit < 4; ++digit) ++counts[digit][(depth >> (digit * 8)) & 0xffu];
        for (int digit = 4; digit < kDigits; ++digit) ++counts[digit][(key.layerOrder >> ((digit - 4) * 8)) & 0xffu];
    }
    scratch.resize(keys.size());
    std::vector<DrawKey>* from = &keys;
    std::vector<DrawKey>* to = &scratch;
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<std::uint32_t, 256>& count = counts[digit];
        if (count[DigitOf(keys.front(), digit)] == keys.size()) continue;  // every key has this byte
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : count) start += std::exchange(bucket, start);
        for (const DrawKey& key : *from) (*to)[count[DigitOf(key, digit)]++] = key;
        std::swap(from, to);
    }
    if (from != &keys) keys.swap(scratch);
}

}  // namespace engine::detail
