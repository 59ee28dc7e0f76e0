// The choice of seeking layers: every meeting pair of present layers covered, at the least shape
// count (checked against every subset on random matrices), and chosen again when counts shift.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "runtime/engine/physics/LayerCover.h"

namespace engine {
namespace {

constexpr int Head = 9;
constexpr int Body = 10;
constexpr int Food = 14;

bool IsCover(const LayerCollisionMatrix& matrix, const LayerCover::Counts& counts, std::uint32_t cover) {
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b) {
            const bool present = counts[a] > 0 && counts[b] > 0;
            if (present && !matrix.GetIgnoreLayerCollision(a, b) && ((cover >> a) & 1) == 0 &&
                ((cover >> b) & 1) == 0) {
                return false;
            }
        }
    }
    return true;
}

std::uint64_t Weight(const LayerCover::Counts& counts, std::uint32_t cover) {
    std::uint64_t weight = 0;
    for (int layer = 0; layer < 32; ++layer) weight += ((cover >> layer) & 1) ? counts[layer] : 0;
    return weight;
}

TEST(LayerCover, ABattleSeeksFromItsHeadsAndFollowsShiftingCounts) {
    LayerCollisionMatrix matrix;
    for (const int a : {Body, Food}) {
        for (const int b : {Body, Food}) matrix.IgnoreLayerCollision(a, b);
    }
    LayerCover::Counts counts{};
    counts[Head] = 200;
    counts[Body] = 7400;
    counts[Food] = 3000;
    LayerCover cover;
    EXPECT_EQ(cover.Choose(matrix, counts), 1u << Head);
    // Heads no longer meet heads: now whichever side of head-body and head-food is cheaper.
    matrix.IgnoreLayerCollision(Head, Head);
    EXPECT_EQ(cover.Choose(matrix, counts), 1u << Head);
    counts[Head] = 20000;
    EXPECT_EQ(cover.Choose(matrix, counts), 1u << Body | 1u << Food);
    counts[Head] = 0;
    EXPECT_EQ(cover.Choose(matrix, counts), 0u) << "no pair of present layers meets";
}

TEST(LayerCover, RandomMatricesGetAValidCoverOfLeastWeight) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        LayerCollisionMatrix matrix;
        LayerCover::Counts counts{};
        const int layers = round < 150 ? 6 : 16;  // the later rounds take the greedy path
        for (int a = 0; a < layers; ++a) {
            counts[a] = random() % 4 == 0 ? 0 : 1 + random() % 1000;
            for (int b = a; b < layers; ++b) matrix.IgnoreLayerCollision(a, b, random() % 3 != 0);
        }
        LayerCover cover;
        const std::uint32_t chosen = cover.Choose(matrix, counts);
        ASSERT_TRUE(IsCover(matrix, counts, chosen)) << "round " << round;
        if (layers > 6) continue;
        for (std::uint32_t subset = 0; subset < (1u << layers); ++subset) {
            if (IsCover(matrix, counts, subset)) {
                ASSERT_LE(Weight(counts, chosen), Weight(counts, subset)) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace engine
