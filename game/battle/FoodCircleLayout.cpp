// The food-circle layout of one map tile.
#include "game/battle/FoodCircleLayout.h"

#include <algorithm>

#include "game/battle/BattleTuning.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// Two circles in opposite halves (left/right or bottom/top, even odds), offsets from the tile centre.
void PlaceInHalves(engine::Vector2 tile, float first, float second, FoodCircles& circles) {
    const BattleTuning& tuning = BattleTuning::Instance();
    // Both ranges below need a half of at least two radii. With a width of 20 and a radius of 2,
    // the left circle's centre lies 8 to 2 left of the middle, so the circle spans at most -10 to
    // 0 and cannot cross into the other half.
    const float halfX = tuning.MapXScale / 2.0f;
    const float halfY = tuning.MapYScale / 2.0f;
    using engine::Random;
    // The first circle takes the left or the bottom half in both branches, so in the mixed layout
    // the small one is on that side.
    if (Random::Value() > 0.5f) {
        circles[0] = {tile.x + Random::Range(first - halfX, -first), tile.y + Random::Range(first - halfY, halfY - first), first};
        circles[1] = {tile.x + Random::Range(second, halfX - second), tile.y + Random::Range(second - halfY, halfY - second), second};
    } else {
        circles[0] = {tile.x + Random::Range(first - halfX, halfX - first), tile.y + Random::Range(first - halfY, -first), first};
        circles[1] = {tile.x + Random::Range(second - halfX, halfX - second), tile.y + Random::Range(second, halfY - second), second};
    }
}

}  // namespace

int LayoutFoodCircles(engine::Vector2 tile, bool tutorialDone, FoodCircles& circles) {
    const BattleTuning& tuning = BattleTuning::Instance();
    if (tutorialDone) {
        const float right = tuning.MapXScale * static_cast<float>(tuning.MapHorizontalCount - 1);
        const float top = tuning.MapYScale * static_cast<float>(tuning.MapVerticalCount - 1);
        // With a scale of 20 and a count of 10, x must lie strictly between 20 and 180; a centre
        // on either bound gets no circles, and the array is left untouched.
        if (!(tile.x > tuning.MapXScale && tile.x < right && tile.y > tuning.MapYScale && tile.y < top)) return 0;
    }
    const float small = tuning.FoodContainerSmallRadius;
    const float big = tuning.FoodContainerBigRadius;
    switch (engine::Random::Range(0, 3)) {
        case 0: PlaceInHalves(tile, small, small, circles); return 2;
        case 1: {
            const float u = engine::Random::Value();
            const float v = engine::Random::Value();
            // With a width of 20 and a radius of 4 the factor is 6, so the centre moves at most 3
            // from the middle and the edge reaches 7 of the 10 available. The second slot is not
            // written, so callers must go by the returned count.
            circles[0] = {tile.x + (u - 0.5f) * (tuning.MapXScale / 2.0f - big),
                          tile.y + (v - 0.5f) * (tuning.MapYScale / 2.0f - big), big};
            return 1;
        }
        default: PlaceInHalves(tile, small, big, circles); return 2;
    }
}

int MostFoodsOfTile() {
    const BattleTuning& tuning = BattleTuning::Instance();
    const int small = std::max(tuning.FoodCountOfSmallRadius, 0);
    const int big = std::max(tuning.FoodCountOfBigRadius, 0);
    // These terms mirror the layouts above and must change with them: 3 and 5 foods give max(6, 5,
    // 8) = 8.
    return std::max({2 * small, big, small + big});
}

}  // namespace qk::main
