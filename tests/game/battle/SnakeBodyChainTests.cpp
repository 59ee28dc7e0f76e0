// The dense body arrays on their own: the rotations worked out together for a frame's writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/battle/SnakeBodyChain.h"

namespace qk::main {
namespace {

// A bent body whose segments face many ways (some not at all, lying on their predecessor): every run of
// every stride, across the batch's blocks, gives exactly what each segment's own rotation gives.
TEST(SnakeBodyChain, RotationsOfARunAreEachSegmentsRotation) {
    SnakeBodyChain chain;
    constexpr int Length = 148;
    for (int i = 0; i < Length; ++i) {
        const float t = static_cast<float>(i);
        const engine::Vector3 at = i % 11 == 5 ? engine::Vector3{0.0f, 0.0f, 0.0f}
                                               : engine::Vector3{20.0f * std::sin(t * 0.3f), -15.0f * t, 0.0f};
        chain.Append(nullptr, at, engine::Quaternion::Identity(), 0.0f);
    }
    chain.Follow(4.0f, 9.0f, 0.25f);
    struct Run {
        int first, end, stride;
    };
    const Run runs[] = {{0, 9, 1}, {9, Length, 3}, {10, Length, 3}, {11, Length, 3}, {0, Length, 1},
                        {5, 40, 7}, {Length, Length, 3}, {140, 400, 2}};
    for (const Run& run : runs) {
        std::vector<engine::Quaternion> out(Length + 1);
        const int written = chain.Rotations(run.first, run.end, run.stride, out.data());
        int expected = 0;
        for (int i = run.first; i < std::min(run.end, Length); i += run.stride, ++expected) {
            const engine::Quaternion own = chain.Rotation(i);
            EXPECT_EQ(std::memcmp(&out[static_cast<std::size_t>(expected)], &own, sizeof own), 0)
                << "segment " << i << " of the run from " << run.first << " by " << run.stride;
        }
        EXPECT_EQ(written, expected) << "the run from " << run.first << " by " << run.stride;
    }
}

}  // namespace
}  // namespace qk::main
