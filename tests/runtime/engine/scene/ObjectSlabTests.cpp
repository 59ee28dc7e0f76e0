// The slab hands out aligned, distinct blocks one after another in a chunk, takes freed ones back
// first (the last freed first), and serves more than a chunk's worth.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/ObjectSlab.h"
#include "runtime/engine/scene/Scene.h"

namespace engine::test {
namespace {

TEST(ObjectSlab, HandsOutAlignedBlocksInOrderAndReusesTheLastFreedFirst) {
    ObjectSlab slab(100, 64);
    EXPECT_EQ(slab.BlockSize(), 128u) << "rounded up to the alignment";
    std::vector<void*> blocks;
    for (int i = 0; i < 600; ++i) blocks.push_back(slab.Allocate());
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(static_cast<char*>(blocks[1]) - static_cast<char*>(blocks[0]), 128) << "side by side";
    slab.Free(blocks[10]);
    slab.Free(blocks[20]);
    EXPECT_EQ(slab.Allocate(), blocks[20]);
    EXPECT_EQ(slab.Allocate(), blocks[10]);
    slab.Free(nullptr);
    for (void* block : blocks) slab.Free(block);
}

TEST(ObjectSlab, ServesMoreThanAChunkOfLargeBlocks) {
    // Whole huge pages, a few hundred blocks at least: 600 blocks of 16 KiB fill more than two.
    constexpr std::size_t Block = std::size_t(16) << 10;
    ObjectSlab slab(Block, 4096);
    std::vector<void*> blocks;
    for (int i = 0; i < 600; ++i) {
        blocks.push_back(slab.Allocate());
        static_cast<char*>(blocks.back())[Block - 1] = 1;  // the whole block is usable
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4096, 0u);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const auto a = reinterpret_cast<std::uintptr_t>(blocks[i]);
            const auto b = reinterpret_cast<std::uintptr_t>(blocks[j]);
            EXPECT_TRUE(a + Block <= b || b + Block <= a) << i << " overlaps " << j;
        }
    for (void* block : blocks) slab.Free(block);
    EXPECT_EQ(slab.Allocate(), blocks.back()) << "the last freed first, from any chunk";
}

TEST(ObjectSlab, GameObjectsAreAlignedToACacheLine) {
    Scene scene("slab");
    for (int i = 0; i < 3; ++i) {
        const GameObject& object = scene.CreateGameObject("o");
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&object.transform()) % 64, 0u);
    }
}

}  // namespace
}  // namespace engine::test
