// SQLite's recycling heap: every block has at least the room asked for (as SQLite's rounding says), a
// freed block is handed out again for its class, and a resize keeps the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/engine/storage/internal/SqliteHeap.h"

namespace engine::detail {
namespace {

TEST(SqliteHeap, BlocksHaveTheRoomTheirRoundingPromises) {
    const sqlite3_mem_methods& heap = RecyclingSqliteHeap();
    for (const int size : {1, 8, 64, 65, 440, 1264, 1280, 4096, 65536, 65537, 300000}) {
        void* block = heap.xMalloc(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u) << size;
        EXPECT_GE(heap.xSize(block), size) << size;
        EXPECT_EQ(heap.xSize(block), heap.xRoundup(size)) << size;
        std::memset(block, 0x5a, static_cast<std::size_t>(heap.xSize(block)));  // the whole room is usable
        heap.xFree(block);
    }
    heap.xFree(nullptr);
    EXPECT_EQ(heap.xSize(nullptr), 0);
}

TEST(SqliteHeap, AFreedBlockIsHandedOutAgainForItsClass) {
    const sqlite3_mem_methods& heap = RecyclingSqliteHeap();
    void* record = heap.xMalloc(1264);
    void* other = heap.xMalloc(1264);
    heap.xFree(record);
    EXPECT_EQ(heap.xMalloc(1100), record);  // same class: the block just freed
    void* small = heap.xMalloc(100);
    EXPECT_NE(small, record);
    heap.xFree(small);
    heap.xFree(other);
    heap.xFree(record);
}

TEST(SqliteHeap, AResizeKeepsTheBytes) {
    const sqlite3_mem_methods& heap = RecyclingSqliteHeap();
    auto* block = static_cast<unsigned char*>(heap.xMalloc(100));
    for (int i = 0; i < 100; ++i) block[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(heap.xRealloc(block, heap.xSize(block)), block);  // within its room: the same block
    for (const int size : {1000, 70000}) {
        block = static_cast<unsigned char*>(heap.xRealloc(block, size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_GE(heap.xSize(block), size);
        std::vector<unsigned char> expected(100);
        for (int i = 0; i < 100; ++i) expected[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
        EXPECT_EQ(std::memcmp(block, expected.data(), expected.size()), 0) << size;
    }
    heap.xFree(block);
}

}  // namespace
}  // namespace engine::detail
