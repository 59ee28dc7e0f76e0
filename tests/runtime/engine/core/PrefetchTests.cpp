// The lines a prefetch covers: every line the bytes touch, whatever the start's place in its line.
#include <gtest/gtest.h>

#include "runtime/engine/core/Prefetch.h"

namespace engine {
namespace {

TEST(PrefetchTest, CountsEveryLineTheBytesTouch) {
    struct Case {
        std::uintptr_t address;
        std::size_t bytes;
        std::size_t lines;
    };
    const Case cases[] = {
        {0, 0, 0},      {64, 0, 0},     // nothing to fetch
        {0, 1, 1},      {63, 1, 1},     // one byte, at either end of a line
        {0, 64, 1},     {64, 128, 2},   // whole lines from a line's start
        {63, 2, 2},     {32, 64, 2},    // across one boundary
        {1, 256, 5},    {0, 256, 4},    // a transform, aligned and not
        {100, 320, 6},                  // a sprite renderer at an odd place
    };
    for (const Case& c : cases)
        EXPECT_EQ(CacheLinesSpanned(c.address, c.bytes), c.lines) << c.address << " + " << c.bytes;
}

TEST(PrefetchTest, NullAndRealObjectsAreSafe) {
    PrefetchLines<int>(nullptr);
    PrefetchLines<int>(nullptr, true);
    const int values[40] = {};
    PrefetchLines(&values);
    PrefetchLines(&values[3], true, sizeof(int) * 20);
    SUCCEED();
}

}  // namespace
}  // namespace engine
