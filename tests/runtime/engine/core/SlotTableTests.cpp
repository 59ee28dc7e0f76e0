// Checked ids of a slot table: a freed slot's old ids never resolve, and its value lets go at once.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/engine/core/SlotTable.h"

namespace engine {
namespace {

TEST(SlotTable, AFreedSlotIsTakenAgainUnderANewGenerationAndItsOldIdNeverResolves) {
    SlotTable<int> table;
    const std::uint32_t a = table.Take();
    const std::uint32_t b = table.Take();
    table[a].value = 7;
    const std::uint64_t oldA = table.PackedId(a);
    ASSERT_NE(table.Find(oldA), nullptr);
    EXPECT_EQ(*table.Find(oldA), 7);

    table.Release(a);
    EXPECT_EQ(table.Find(oldA), nullptr);
    EXPECT_EQ(table.LiveCount(), 1u);

    // Last freed first: the same slot, a new generation, a fresh value.
    const std::uint32_t again = table.Take();
    EXPECT_EQ(again, a);
    EXPECT_EQ(table[again].value, 0);
    EXPECT_EQ(table.Find(oldA), nullptr);
    EXPECT_NE(table.Find(table.PackedId(again)), nullptr);
    EXPECT_NE(table.Find(table.PackedId(b)), nullptr);
    EXPECT_EQ(table.Size(), 2u);
}

TEST(SlotTable, NoneFreeAndOutOfRangeIdsResolveToNothing) {
    SlotTable<int> table;
    EXPECT_EQ(table.Find(std::uint64_t{0}), nullptr);
    const std::uint32_t a = table.Take();
    // An id naming the free slot's current generation (never handed out) still finds nothing.
    table.Release(a);
    EXPECT_EQ(table.Find(table.PackedId(a)), nullptr);
    EXPECT_EQ(table.Find(PackSlotId(5, 1)), nullptr);
}

TEST(SlotTable, AReleasedValueLetsGoOfWhatItHeld) {
    SlotTable<std::shared_ptr<int>> table;
    auto held = std::make_shared<int>(1);
    const std::uint32_t a = table.Take();
    table[a].value = held;
    table.Release(a);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(SlotTable, TheGenerationSkipsZeroWhenItWraps) {
    SlotTable<int> table;
    const std::uint32_t a = table.Take();
    table[a].generation = UINT32_MAX;
    table.Release(a);
    EXPECT_EQ(table[a].generation, 1u);
    EXPECT_NE(table.PackedId(table.Take()), 0u);
}

}  // namespace
}  // namespace engine
