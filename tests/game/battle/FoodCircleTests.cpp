// Food circles: the layout a tile draws (bounds, which tiles get circles), and a circle's contents over
// game time: one food per frame, the refill 14 to 16 s after the last one, a refresh refilling at once
// at full size, the place of an eaten food freed at the bite, a radius of neither size holding nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/battle/FoodCircleLayout.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "tests/game/battle/MapTestWorld.h"

namespace qk::main {
namespace {

// Tests food circles at two levels: the pure layout function, then a live container driven through
// game time. The layout test draws 500 times over tiles 1 to 13 on both axes with a fixed seed,
// then checks chosen tiles on and beyond the border. The container tests start from RefreshData,
// whose vector holds the centre in x and y and the radius in z, and advance frames or seconds
// before counting the ids the container keeps.
TEST(FoodCircleLayoutTest, CirclesLieInsideTheirTileApartAndOnlyInsideTheMapAfterTheTutorial) {
    engine::Random::InitState(5);
    FoodCircles circles{};
    for (int draw = 0; draw < 500; ++draw) {
        // Walks the tiles row by row: draw 20 gives (1 + 7, 1 + 1) = (8, 2), and 500 draws pass
        // over the 169 tiles almost three times.
        const engine::Vector2 tile = MapService::IndexPosToWorldPos({1 + draw % 13, 1 + draw / 13 % 13});
        const int count = LayoutFoodCircles(tile, true, circles);
        ASSERT_TRUE(count == 1 || count == 2) << count;
        for (int i = 0; i < count; ++i) {
            const engine::Vector3 c = circles[static_cast<std::size_t>(i)];
            EXPECT_TRUE(c.z == 150.0f || c.z == 200.0f) << c.z;
            // 512 is the half side allowed around the tile's centre, so a circle of radius 200 may
            // sit at most 312 off it on each axis.
            EXPECT_LE(std::abs(c.x - tile.x) + c.z, 512.0f + 1e-3f);
            EXPECT_LE(std::abs(c.y - tile.y) + c.z, 512.0f + 1e-3f);
        }
        if (count == 2) {
            const engine::Vector2 gap(circles[0].x - circles[1].x, circles[0].y - circles[1].y);
            EXPECT_GE(gap.Magnitude(), circles[0].z + circles[1].z - 1e-3f) << "overlapping circles";
        }
    }
    struct Case {
        engine::Vector2Int tile;
        bool tutorialDone;
        bool hasCircles;
    };
    // After the tutorial indices 0 and 14 are already outside while (1, 13) is inside; during it
    // even (-2, -3) gets circles.
    const Case cases[] = {
        {{0, 7}, true, false},   {{14, 7}, true, false}, {{7, 0}, true, false}, {{7, 14}, true, false},
        {{-2, -3}, true, false}, {{16, 7}, true, false}, {{1, 13}, true, true},  {{0, 7}, false, true},
        {{-2, -3}, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFoodCircles(MapService::IndexPosToWorldPos(c.tile), c.tutorialDone, circles) > 0, c.hasCircles)
            << c.tile.x << "," << c.tile.y << (c.tutorialDone ? " after" : " during") << " the tutorial";
}

class FoodCircleTest : public testing::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        m_Circle = &m_Loop.ActiveScene().CreateGameObject("Circle").AddComponent<BuffContainerEntity>();
    }

    // Ids that no longer resolve to an entity are skipped, so this can be shorter than Count(),
    // which counts the ids themselves.
    std::vector<PropsEntity*> Foods() const {
        std::vector<PropsEntity*> foods;
        for (const int id : m_Circle->m_CacheFoodInterfaceList)
            if (PropsEntity* food = PropsMgr::Instance().GetPropsEntity(id)) foods.push_back(food);
        return foods;
    }
    int Count() const { return static_cast<int>(m_Circle->m_CacheFoodInterfaceList.size()); }
    void EatAll() {
        // Loops over the copy Foods() returns, because a bite removes the food's id from the
        // container's own list.
        for (PropsEntity* food : Foods()) food->EatDead(engine::Vector3(0.0f, 0.0f, 0.0f));
    }

    BuffContainerEntity* m_Circle = nullptr;
};

TEST_F(FoodCircleTest, ABigCircleFillsOneFoodAFrameAndRefillsWhatWasEatenFourteenToSixteenSecondsLater) {
    m_Circle->RefreshData({300.0f, 100.0f, 200.0f});
    // The first count is taken before any frame runs, so the leading 1 shows that RefreshData
    // places one food itself.
    std::vector<int> filled{Count()};
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        filled.push_back(Count());
    }
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    for (const PropsEntity* food : Foods()) {
        const engine::Vector3 at = food->transform().Position();
        EXPECT_LE(std::hypot(at.x - 300.0f, at.y - 100.0f), 200.0f + 1e-3f);
    }

    EatAll();
    EXPECT_EQ(Count(), 0) << "an eaten food frees its place at the bite";
    // Samples both sides of the refill window: 13.9 s after the bites it is too early, and 13.9 +
    // 2.2 = 16.1 s is past the latest refill.
    RunSeconds(13.9f);
    EXPECT_EQ(Count(), 0);
    RunSeconds(2.2f);
    EXPECT_EQ(Count(), 5);
}

TEST_F(FoodCircleTest, ARefreshRefillsAtOnceAtFullSizeAndASmallCircleKeepsThree) {
    m_Circle->RefreshData({300.0f, 100.0f, 200.0f});
    RunSeconds(1.0f);
    ASSERT_EQ(Count(), 5);
    const float fullSize = Foods().front()->transform().LocalScale().x;
    ASSERT_GT(fullSize, 0.0f);

    m_Circle->RefreshData({-300.0f, 0.0f, 150.0f});
    EXPECT_EQ(Count(), 0) << "the old foods are hidden";
    Frames(3);
    ASSERT_EQ(Count(), 3);
    for (const PropsEntity* food : Foods()) EXPECT_FLOAT_EQ(food->transform().LocalScale().x, fullSize);
    // Longer than the 16 s refill limit, so a refill that ignored the foods still present would
    // push the count above three.
    RunSeconds(20.0f);
    EXPECT_EQ(Count(), 3);
}

TEST_F(FoodCircleTest, ARadiusOfNeitherSizeHoldsNoFoodAndSaysSo) {
    m_Circle->RefreshData({300.0f, 100.0f, 175.0f});
    RunSeconds(1.0f);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(m_Log.HasError({"175"}));
}

}  // namespace
}  // namespace qk::main
