// The battle's tile window around the camera, including a viewport that has no height yet.
#include <gtest/gtest.h>

#include "game/battle/MapService.h"

namespace qk::main {
namespace {

TEST(MapServiceTest, ShowSizeForTheCamera) {
    struct Case {
        float orthographicSize, width, height;
        MapShowSize expected;
    };
    const Case cases[] = {
        {512.0f, 1920.0f, 1080.0f, {4, 3}},   // 16:9 landscape
        {1000.0f, 1080.0f, 1920.0f, {4, 4}},  // 9:16 portrait
        {450.0f, 1280.0f, 0.0f, {3, 3}},      // no height: counted as square, no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapService::ShowSizeFor(c.orthographicSize, c.width, c.height), c.expected)
            << c.orthographicSize << " on " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace qk::main
