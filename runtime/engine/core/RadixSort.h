// A least-significant-digit radix sort by a 64-bit key, byte by byte over only the bytes in which the
// keys differ. Keys that vary in few bytes (trigger pairs' creation serials, a frame's draw layers and
// depths) sort in a few linear passes instead of a comparison sort whose branches mispredict at every
// other step. Stable, so sorting by a minor key first and then by a major one orders by both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Sorts items[0, count) by key(item), stably, through scratch[0, count); both are overwritten. Bytes of
// the key below `lowestByte` are left out of the order. Returns the array the sorted items ended in.
template <class T, class Key>
T* RadixSortByKey(T* items, T* scratch, std::size_t count, Key key, int lowestByte = 0) {
    if (count == 0) {
        return items;
    }
    // Every bit in which some key differs from the first: the bytes worth a pass.
    const std::uint64_t first = key(items[0]);
    std::uint64_t differing = 0;
    for (std::size_t i = 1; i < count; ++i) {
        differing |= key(items[i]) ^ first;
    }
    T* from = items;
    T* to = scratch;
    for (int shift = lowestByte * 8; shift < 64; shift += 8) {
        if ((differing >> shift & 0xFFu) == 0) {
            continue;
        }
        std::uint32_t starts[256] = {};
        for (std::size_t i = 0; i < count; ++i) {
            ++starts[key(from[i]) >> shift & 0xFFu];
        }
        std::uint32_t sum = 0;
        for (std::uint32_t& start : starts) {
            const std::uint32_t n = start;
            start = sum;
            sum += n;
        }
        for (std::size_t i = 0; i < count; ++i) {
            to[starts[key(from[i]) >> shift & 0xFFu]++] = from[i];
        }
        std::swap(from, to);
    }
    return from;
}

}  // namespace engine
