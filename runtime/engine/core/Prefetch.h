// Asking the cache ahead for memory a loop is about to read or write: for walks over scattered objects
// (pooled ones lie apart) whose addresses are known some steps before they are used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr std::size_t kCacheLineBytes = 64;

// The cache lines that hold the `bytes` from `address` on (none for 0 bytes).
constexpr std::size_t CacheLinesSpanned(std::uintptr_t address, std::size_t bytes) {
    if (bytes == 0) return 0;
    return (address + bytes - 1) / kCacheLineBytes - address / kCacheLineBytes + 1;
}

// Fetches every line of the object, or of its first `bytes` (nothing for null). `forWriting` fetches
// them ready to be written; it must be a constant where the call is inlined.
template <class T>
inline void PrefetchLines(const T* object, bool forWriting = false, std::size_t bytes = sizeof(T)) {
    if (!object) return;
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    const std::uintptr_t first = address - address % kCacheLineBytes;
    const std::size_t lines = CacheLinesSpanned(address, bytes);
    for (std::size_t line = 0; line < lines; ++line) {
        const auto* at = reinterpret_cast<const char*>(first + line * kCacheLineBytes);
        if (forWriting) {
            __builtin_prefetch(at, 1);
        } else {
            __builtin_prefetch(at, 0);
        }
    }
}

}  // namespace engine
