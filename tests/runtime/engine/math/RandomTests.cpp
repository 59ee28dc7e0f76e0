// The random source: equal seeds replay (a seeded run depends on it), draws stay in their ranges
// and integer ranges exclude their upper bound.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "runtime/engine/math/Random.h"

namespace engine {
namespace {

// Takes the stream by reference, so each call carries on where the last one stopped.
std::vector<std::uint32_t> Draw(RandomStream& stream, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(stream.NextUInt());
    return values;
}

TEST(Random, SeedsReplay) {
    RandomStream a(42);
    RandomStream b(42);
    RandomStream c(43);
    const auto first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));

    // A saved state resumes the same sequence; InitState restarts it.
    const RandomStream::State saved = a.GetState();
    // The saved state stands after 100 draws, so these ten values are draws 101 to 110 of seed 42.
    const auto next = Draw(a, 10);
    a.SetState(saved);
    EXPECT_EQ(Draw(a, 10), next);
    a.InitState(42);
    EXPECT_EQ(Draw(a, 100), first);

    // The facade is the same generator.
    Random::InitState(7);
    RandomStream own(7);
    // Both sides must make the same calls in the same order, because one extra draw on either side
    // would shift each later value.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Random::Range(0, 1000), own.Range(0, 1000));
        ASSERT_EQ(Random::Value(), own.Value());
    }
}

TEST(Random, DrawsStayInRange) {
    RandomStream stream(1);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;

        const float f = stream.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        // The float overload may return its upper bound, unlike Value and the integer overload.
        ASSERT_LE(f, 4.0f);
        // Bounds given in reverse order cover the same interval here.
        const float swapped = stream.Range(4.0f, -2.5f);
        ASSERT_GE(swapped, -2.5f);
        ASSERT_LE(swapped, 4.0f);

        // The width of this range is 2^32 - 1, which does not fit in an int, so the subtraction
        // has to be done in a wider or unsigned type.
        const int wide = stream.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);

        const Vector2 inside = stream.InsideUnitCircle();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(stream.OnUnitCircle().Magnitude(), 1.0f, 1e-5f);
    }
    // The mean of 20000 even draws has a standard deviation of about 0.002, so 0.01 is some five
    // times that. With a fixed seed the outcome is the same on each run.
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
    EXPECT_EQ(stream.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    RandomStream stream(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = stream.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws over seven values, missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 7u) << "every value of [-3, 4) is drawn";
    EXPECT_EQ(stream.Range(5, 5), 5);
    // An empty or reversed integer range yields its first argument, whereas the float overload
    // accepts reversed bounds.
    EXPECT_EQ(stream.Range(5, 2), 5);
    EXPECT_EQ(stream.Range(0, 1), 0);
}

}  // namespace
}  // namespace engine
