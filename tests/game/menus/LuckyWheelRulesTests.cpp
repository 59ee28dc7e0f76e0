// The lucky wheel's arithmetic: which slice a roll lands on, how often each slice comes up over both
// weight columns, the turn that always makes five whole turns, the buttons of each state and the
// countdown texts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/menus/LuckyWheelRules.h"

namespace qk::main {
namespace {

using namespace LuckyWheel;

TEST(LuckyWheelRules, RollsLandOnTheSliceWhoseRunningSumFirstExceedsThem) {
    // The running sums are 25, 25, 28, 43, 43, 48, 63, 65. Roll 24 is below the first sum and
    // takes slice 0, while 25 passes both equal sums of 25 and takes slice 2; 65 is already
    // outside.
    const std::vector<int> weights{25, 0, 3, 15, 0, 5, 15, 2};  // sum 65; empty slices are never drawn
    const struct {
        std::int64_t roll;
        std::optional<std::size_t> slice;
    } cases[] = {
        {0, 0}, {24, 0}, {25, 2}, {27, 2}, {28, 3}, {42, 3}, {43, 5},
        {47, 5}, {48, 6}, {62, 6}, {63, 7}, {64, 7},
        {65, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PickSlice(weights, c.roll), c.slice) << c.roll;
}

// A column is drawable when no weight is negative and at least one is positive. {5, -5, 3} is
// refused although its sum of 3 is positive.
TEST(LuckyWheelRules, ColumnsThatCannotBeDrawnAreRefused) {
    const struct {
        std::vector<int> weights;
        bool drawable;
    } cases[] = {
        {{1}, true},
        {{0, 0, 0}, false},
        {{}, false},
        {{5, -5, 3}, false},   // a negative weight would make some rolls land nowhere
        {{-1, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDrawable(c.weights), c.drawable) << ::testing::PrintToString(c.weights);
        if (!c.drawable) {
            // Roll 0 is valid for every drawable column, so an empty result comes from the refused
            // weights and not from the roll.
            EXPECT_EQ(PickSlice(c.weights, 0), std::nullopt);
        }
    }
}

TEST(LuckyWheelRules, SeededDrawsFollowEachColumnsWeights) {
    // The shipped wheel's two columns.
    const std::vector<int> columns[] = {{25, 20, 3, 15, 15, 5, 15, 2}, {22, 18, 5, 15, 14, 6, 15, 5}};
    for (const std::vector<int>& weights : columns) {
        std::mt19937 random(20260);
        const std::int64_t sum = DrawableSum(weights);
        // The distribution includes its upper bound: both columns sum to 100, so rolls run from 0
        // to 99, and the optional below may be dereferenced unchecked.
        std::uniform_int_distribution<std::int64_t> roll(0, sum - 1);
        std::vector<int> hits(weights.size());
        constexpr int Draws = 100000;
        for (int i = 0; i < Draws; ++i) ++hits[*PickSlice(weights, roll(random))];
        // With 100000 draws a 25 percent slice strays by about 0.0014, so the 0.01 margin leaves
        // wide room for chance yet still tells 0.25 from 0.20.
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(static_cast<double>(hits[i]) / Draws, static_cast<double>(weights[i]) / sum, 0.01) << i;
    }
}

TEST(LuckyWheelRules, EverySpinTurnsFiveTimesAtLeastAndEndsOnItsSlice) {
    const float starts[] = {0.0f, -1800.0f, -1795.0f, 44.0f, 359.0f, 180.0f, -2160.0f + 7 * 45 + 14};
    for (const float start : starts) {
        for (int index = 0; index < 8; ++index) {
            for (const int jitter : {JitterMin, 0, JitterMax}) {
                const float end = SpinTarget(start, index, jitter);
                // Angles fall as the wheel turns. From 0 to slice 2 without jitter, with 45 degree
                // slices, the rest is at 90 - 2160 = -2070, a turn of 2070, which lies between
                // 1800 and 2160.
                const double turned = start - end;
                EXPECT_GE(turned, 360.0 * MinFullTurns - 1e-3) << start << " " << index << " " << jitter;
                EXPECT_LT(turned, 360.0 * (MinFullTurns + 1)) << start << " " << index << " " << jitter;
                const double offset = std::fmod(end - (index * SliceDegrees + jitter), 360.0);
                EXPECT_NEAR(offset, 0.0, 1e-3) << start << " " << index << " " << jitter;
            }
        }
    }
}

TEST(LuckyWheelRules, ButtonsOfEachState) {
    // Fields not named in ButtonsShown stay at their default; while advancedShown is false the
    // state makes no difference and only the spin button shows.
    const struct {
        ButtonState state;
        bool advancedShown;
        ButtonsShown shown;
    } cases[] = {
        {ButtonState::Spin, false, {.spin = true}},
        {ButtonState::Spin, true, {.spin = true}},
        {ButtonState::Video, true, {.video = true, .nextSpinCountdown = true}},
        {ButtonState::Cooldown, true, {.cooldownPlate = true, .nextSpinCountdown = true}},
        // The last spin was just used: the spin button stays until the background change.
        {ButtonState::Video, false, {.spin = true}},
        {ButtonState::Cooldown, false, {.spin = true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonsFor(c.state, c.advancedShown), c.shown) << static_cast<int>(c.state) << c.advancedShown;
}

TEST(LuckyWheelRules, CountdownTexts) {
    // The inputs are milliseconds and part seconds are dropped: 245000 gives 04:05, 999 gives
    // 00:00. Negative times count as zero.
    EXPECT_EQ(MinutesSeconds((4 * 60 + 5) * 1000), "04:05");
    EXPECT_EQ(MinutesSeconds(5 * 60 * 1000), "05:00");
    EXPECT_EQ(MinutesSeconds(999), "00:00");
    EXPECT_EQ(MinutesSeconds(-3000), "00:00");
    EXPECT_EQ(HoursMinutesSeconds((3600 + 2 * 60 + 3) * 1000), "01:02:03");
    EXPECT_EQ(HoursMinutesSeconds(2 * 3600 * 1000), "02:00:00");
    EXPECT_EQ(HoursMinutesSeconds(0), "00:00:00");
}

}  // namespace
}  // namespace qk::main
