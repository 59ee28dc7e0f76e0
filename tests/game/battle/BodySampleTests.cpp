// The body positions a dead snake turns into food: how densely they are sampled by its size (every
// fourth segment for the smallest, every segment for the largest), and a body cleared without sampling.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/AIEntity.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

struct SampleCase {
    const char* name;
    float scale;   // M_Scale
    int segments;
    int level;     // foodCount
    int samples;
};

class BodySamples : public SnakeWorld, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(BodySamples, SampledByTheSnakesSize) {
    const SampleCase& c = GetParam();
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    for (int i = 0; i < c.segments; ++i) snake.CreateBody();
    ASSERT_EQ(snake.Body().Count(), c.segments);
    const engine::Vector3 last = snake.Body().Position(c.segments - 1);
    snake.M_Scale = c.scale;
    snake.ClearAllBody(true);
    EXPECT_EQ(snake.Body().Count(), 0);
    EXPECT_EQ(snake.Death().foodCount, c.level);
    EXPECT_FLOAT_EQ(snake.Death().snakeScale, c.scale / 54.0f);
    ASSERT_EQ(static_cast<int>(snake.Death().mBodyPos.size()), c.samples);
    // Walked from the tail end: the first sample is the last sampled segment.
    if (c.level == 4) {
        EXPECT_EQ(snake.Death().mBodyPos.front(), last);
    }
}

const SampleCase kSamples[] = {
    {"Score1000EveryFourth", 61.2f, 80, 1, 20},
    {"HalfRoundsDownToEven", 81.0f, 30, 2, 10},   // 1.5 -> 2: every third
    {"EveryOther", 162.0f, 30, 3, 15},
    {"TwoAndAHalfRoundsToTwo", 135.0f, 30, 2, 10},
    {"LargestEverySegment", 216.0f, 148, 4, 148},
};
INSTANTIATE_TEST_SUITE_P(Sizes, BodySamples, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnakeWorld, ABodyClearedWithoutSamplingKeepsTheSamples) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    for (int i = 0; i < 9; ++i) snake.CreateBody();
    snake.ClearAllBody(true);
    ASSERT_EQ(snake.Death().mBodyPos.size(), 3u);
    for (int i = 0; i < 9; ++i) snake.CreateBody();
    snake.ClearAllBody(false);
    EXPECT_EQ(snake.Death().mBodyPos.size(), 3u);
    EXPECT_EQ(snake.Body().Count(), 0);
}

}  // namespace
}  // namespace qk::main::testing
