// A counter of heap allocations for any of our binaries, loaded with LD_PRELOAD: every malloc, calloc,
// realloc and aligned allocation of the process (operator new included, it calls malloc) is counted and
// the total printed at exit as "heap allocations: N" on stderr. bench.sh runs the live battle twice,
// for two lengths, so that the difference over the frames between them is what a frame allocates.
//
// ALLOC_TRACE_FROM=K prints the call stack of allocations K, K+1, ... (ALLOC_TRACE_COUNT of them,
// default 200) on stderr, to find where a frame allocates (addresses resolve with addr2line).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<std::uint64_t> g_Allocations{0};
std::uint64_t g_TraceFrom = UINT64_MAX;
std::uint64_t g_TraceUntil = 0;
thread_local bool t_Tracing = false;  // backtrace itself may allocate once; that one is not traced

std::uint64_t ReadNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

void Count(std::size_t size) {
    const std::uint64_t index = g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (index < g_TraceFrom || index >= g_TraceUntil || t_Tracing) return;
    t_Tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "-- allocation %llu, %zu bytes\n",
                                     static_cast<unsigned long long>(index), size);
    if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_Tracing = false;
}

__attribute__((constructor)) void Start() {
    g_TraceFrom = ReadNumber("ALLOC_TRACE_FROM", UINT64_MAX);
    const std::uint64_t count = ReadNumber("ALLOC_TRACE_COUNT", 200);
    g_TraceUntil = g_TraceFrom == UINT64_MAX ? 0 : g_TraceFrom + count;
}

__attribute__((destructor)) void Finish() {
    std::fprintf(stderr, "heap allocations: %llu\n",
                 static_cast<unsigned long long>(g_Allocations.load(std::memory_order_relaxed)));
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    Count(size);
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    Count(size);
    void* memory = __libc_memalign(alignment, size);
    if (!memory) return 12;  // ENOMEM
    *result = memory;
    return 0;
}

}  // extern "C"
