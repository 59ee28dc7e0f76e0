// The replaced global operator new and delete of the bench binaries: malloc and free underneath, with
// one relaxed atomic count per allocation.
//
// BENCH_ALLOC_TRACE=N prints the call stacks of the first N allocations counted while an
// AllocationCounter lives (a bench's measured loop, past its warm-up) on stderr, to find what a frame
// allocates. Each frame is printed as its file and the offset of its call in it, for
// addr2line -f -C -i -e FILE OFFSET on a build with debug info.
#include "bench/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_Allocations{0};
std::atomic<bool> g_Tracing{false};
std::atomic<long> g_TraceLeft{0};
thread_local bool t_InTrace = false;  // backtrace may allocate once itself; that one is not traced

void Trace(std::size_t size) {
    if (t_InTrace || g_TraceLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    t_InTrace = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char text[512];
    const int length = std::snprintf(text, sizeof text, "-- allocation of %zu bytes\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, text, static_cast<std::size_t>(length));
    for (int i = 1; i < depth; ++i) {  // frame 0 is this function
        Dl_info info{};
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        const int written =
            dladdr(frames[i], &info) && info.dli_fname
                ? std::snprintf(text, sizeof text, "%s 0x%zx\n", info.dli_fname,
                                static_cast<std::size_t>(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1))
                : std::snprintf(text, sizeof text, "? 0x%zx\n", static_cast<std::size_t>(address));
        if (written > 0) (void)!write(STDERR_FILENO, text, std::min(static_cast<std::size_t>(written), sizeof text - 1));
    }
    t_InTrace = false;
}

void* Allocate(std::size_t size, std::size_t alignment) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_Tracing.load(std::memory_order_relaxed)) Trace(size);
    if (size == 0) size = 1;
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

namespace bench {

std::uint64_t AllocationsSoFar() { return g_Allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    static const bool wanted = [] {
        const char* text = std::getenv("BENCH_ALLOC_TRACE");
        const long count = text && *text ? std::strtol(text, nullptr, 10) : 0;
        g_TraceLeft.store(count, std::memory_order_relaxed);
        return count > 0;
    }();
    g_Tracing.store(wanted && on, std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
