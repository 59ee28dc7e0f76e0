// The scan list's blocks: items kept in order across blocks, blocks handed back on clear and reused by
// any list of the kind, a living list's reservation held in the store, an outgrown store growing by
// half at once, and copies that own their items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/battle/AIScanList.h"

namespace qk::main::testing {
namespace {

// A type of its own, so that no other test's lists share the store counted here.
struct Item {
    int value = 0;
    Item() = default;
    explicit Item(int v) : value(v) {}
};
using List = AIScanList<Item>;
constexpr std::size_t Block = List::BlockItems;

std::vector<int> Values(const List& list) {
    std::vector<int> values;
    for (const Item& item : list) values.push_back(item.value);
    return values;
}

TEST(AIScanList, KeepsOrderAcrossBlocks) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, Block - 1, Block, Block + 1, 3 * Block + 5}) {
        List list;
        std::vector<int> expected;
        for (std::size_t i = 0; i < count; ++i) {
            list.emplace_back(static_cast<int>(i) * 7);
            expected.push_back(static_cast<int>(i) * 7);
        }
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_EQ(Values(list), expected) << count;
        if (count > 0) {
            EXPECT_EQ(list.front().value, 0);
            EXPECT_EQ(list[count - 1].value, static_cast<int>(count - 1) * 7) << count;
        }
    }
}

TEST(AIScanList, ClearedBlocksServeEveryListWithoutNewOnes) {
    List a(2 * Block);
    List b;
    const std::size_t held = List::StoreBlocks();
    ASSERT_GE(held, 2u) << "the reservation is in the store from the start";
    // The lists take turns with more than either reserved alone: while their total fits what the store
    // holds, no block is made.
    for (int round = 0; round < 5; ++round) {
        List& busy = round % 2 ? a : b;
        List& idle = round % 2 ? b : a;
        idle.clear();
        busy.clear();
        for (std::size_t i = 0; i < 2 * Block; ++i) busy.emplace_back(round);
        EXPECT_EQ(List::StoreBlocks(), held) << round;
        EXPECT_EQ(Values(busy), std::vector<int>(2 * Block, round));
    }
    a.clear();
    b.clear();
    EXPECT_EQ(List::SpareBlocks(), List::StoreBlocks()) << "every block back in the store";
}

TEST(AIScanList, CopyOwnsItsItemsAndItsReservation) {
    const std::size_t before = List::StoreBlocks();
    {
        List original(Block);
        for (int i = 0; i < 40; ++i) original.emplace_back(i);
        List copy(original);
        original.clear();
        original.emplace_back(-1);
        EXPECT_EQ(copy.size(), 40u);
        EXPECT_EQ(copy[39].value, 39);
        EXPECT_EQ(original.front().value, -1) << "the copy shares no block with the original";
        copy = original;
        EXPECT_EQ(Values(copy), std::vector<int>{-1});
    }
    // The lists are gone: their blocks wait as spares, and a new list's reservation takes them up again.
    EXPECT_EQ(List::SpareBlocks(), List::StoreBlocks());
    const std::size_t after = List::StoreBlocks();
    List again(Block);
    EXPECT_EQ(List::StoreBlocks(), after) << "a freed list's reservation is reused, not added to";
    EXPECT_GE(after, before);
}

TEST(AIScanList, OutgrownStoreGrowsByHalfAtOnce) {
    List list;
    const std::size_t held = List::StoreBlocks();
    // One block past every spare: the store grows by half of what it held, in one go, so that a rising
    // crowd peak does not allocate again for each further block.
    const std::size_t pastSpares = (List::SpareBlocks() + 1) * Block;
    for (std::size_t i = 0; i < pastSpares; ++i) list.emplace_back(1);
    const std::size_t grown = List::StoreBlocks();
    EXPECT_GE(grown, held + std::max<std::size_t>(held / 2, 1));
    const std::size_t room = List::SpareBlocks() * Block;
    for (std::size_t i = 0; i < room; ++i) list.emplace_back(2);
    EXPECT_EQ(List::StoreBlocks(), grown) << "the blocks grown serve the next items";
    EXPECT_EQ(list.size(), pastSpares + room);
}

}  // namespace
}  // namespace qk::main::testing
