// Size classes with free lists for SQLite's blocks: each block starts with a header naming its class (or
// its size, past the largest class), and a freed block of a class is the next one that class hands out.
#include "runtime/engine/storage/internal/SqliteHeap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::detail {
namespace {

constexpr std::size_t kSmallestClass = 64;
constexpr int kClassCount = 11;  // 64 B .. 64 KiB
constexpr std::uint32_t kLarge = kClassCount;

// 16 bytes, so that a block keeps the system heap's alignment (SQLite needs 8).
struct alignas(16) Header {
    std::uint32_t Class;
    std::uint64_t Size;  // the block's room: its class's, or what a large block was asked for
};

struct FreeBlock {
    FreeBlock* Next;
};

struct Heap {
    std::mutex Lock;
    std::array<FreeBlock*, kClassCount> Free{};
};

Heap& TheHeap() {
    static Heap* heap = new Heap;  // never destroyed: SQLite may free blocks while the process ends
    return *heap;
}

std::size_t RoomOf(std::uint32_t sizeClass) { return kSmallestClass << sizeClass; }

std::uint32_t ClassFor(std::size_t size) {
    std::uint32_t sizeClass = 0;
    while (sizeClass < kLarge && RoomOf(sizeClass) < size) ++sizeClass;
    return sizeClass;
}

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

void* Allocate(int requested) {
    if (requested <= 0) return nullptr;
    const std::size_t size = static_cast<std::size_t>(requested);
    const std::uint32_t sizeClass = ClassFor(size);
    if (sizeClass < kLarge) {
        Heap& heap = TheHeap();
        const std::lock_guard<std::mutex> hold(heap.Lock);
        if (FreeBlock* reused = heap.Free[sizeClass]) {
            heap.Free[sizeClass] = reused->Next;
            return reused;
        }
    }
    const std::size_t room = sizeClass < kLarge ? RoomOf(sizeClass) : size;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + room));
    if (!header) return nullptr;
    header->Class = sizeClass;
    header->Size = room;
    return header + 1;
}

void Release(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->Class == kLarge) {
        std::free(header);
        return;
    }
    Heap& heap = TheHeap();
    const std::lock_guard<std::mutex> hold(heap.Lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = heap.Free[header->Class];
    heap.Free[header->Class] = freed;
}

int RoomOfBlock(void* block) { return block ? static_cast<int>(HeaderOf(block)->Size) : 0; }

// SQLite's contract: on failure the old block stays as it was.
void* Resize(void* block, int requested) {
    if (!block) return Allocate(requested);
    if (requested <= 0) return nullptr;
    const std::size_t room = static_cast<std::size_t>(RoomOfBlock(block));
    if (static_cast<std::size_t>(requested) <= room) return block;
    void* grown = Allocate(requested);
    if (!grown) return nullptr;
    std::memcpy(grown, block, room);
    Release(block);
    return grown;
}

int RoundUp(int requested) {
    if (requested <= 0) return requested;
    const std::uint32_t sizeClass = ClassFor(static_cast<std::size_t>(requested));
    return sizeClass < kLarge ? static_cast<int>(RoomOf(sizeClass)) : requested;
}

int Start(void*) { return SQLITE_OK; }
void Stop(void*) {}

}  // namespace

const sqlite3_mem_methods& RecyclingSqliteHeap() {
    static const sqlite3_mem_methods methods{Allocate, Release, Resize, RoomOfBlock, RoundUp, Start, Stop, nullptr};
    return methods;
}

bool UseRecyclingSqliteHeap() { return sqlite3_config(SQLITE_CONFIG_MALLOC, &RecyclingSqliteHeap()) == SQLITE_OK; }

}  // namespace engine::detail
