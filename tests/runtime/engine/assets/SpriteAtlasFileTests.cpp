// Sprite rectangles at the edge of int: a rectangle whose far edge lies beyond 2^31 is dropped as
// outside the texture, never wrapped round into a plausible one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/assets/SpriteAtlasFile.h"

namespace engine {
namespace {

TEST(SpriteAtlasFile, RectanglesNearTheIntLimitNeverPassTheBoundsCheck) {
    struct Case {
        const char* rect;
        bool kept;
    } cases[] = {
        {"[0, 0, 4, 4]", true},
        {"[4, 4, 4, 4]", true},
        {"[5, 0, 4, 4]", false},
        {"[2147483647, 0, 1, 4]", false},           // x + width is 2^31
        {"[0, 2147483000, 4, 2147483000]", false},  // y + height wraps negative in 32 bits
        {"[0, 0, 4294967297, 4]", false},           // a width beyond int is refused, not cut to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        const std::string json =
            std::string(R"({"texture": "A.png", "sprites": [{"name": "s", "rect": )") + c.rect + "}]}";
        std::string error;
        std::vector<std::string> problems;
        std::optional<SpriteAtlasFile> atlas = ParseSpriteAtlasFile(json, "A.spriteatlas", error, problems);
        ASSERT_TRUE(atlas) << error;
        DropSpritesOutside(*atlas, PixelSize{8, 8}, "A.spriteatlas", problems);
        EXPECT_EQ(atlas->sprites.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(problems.size(), c.kept ? 0u : 1u);
    }
}

}  // namespace
}  // namespace engine
