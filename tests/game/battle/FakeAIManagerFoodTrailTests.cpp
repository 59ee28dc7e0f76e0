// A dead snake's food trail: the size, score factor and spread of its foods, one food a frame, and two
// trails of one frame each keeping their own values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/time/Time.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// Checks the food trail at two levels: the pure TrailRule against a table, then SnakeTurnToFood in
// a started world, where the pickups held by PropsMgr are counted and measured. The live tests
// share a fixture that stops game time, so only the number of frames decides how many foods lie. A
// live test starts a trail over a row of positions 100 apart, lets frames pass and waits for
// loading before it counts. Where two trails meet in one test, one starts at x 1000 and the other
// at x 8000, and x 5000 tells their foods apart.
TEST(FoodTrailRule, SizeFactorAndSpreadFollowTheScoreTheSamplesAndTheLevel) {
    struct Case {
        float scale, score;
        int level;
        std::size_t samples;
        float size;
        int factor;
        float spread;
    };
    // PropOfMultiScore is 5: factor = score / samples / 7 / 5 before the level's cut.
    const Case cases[] = {
        {54.0f, 7000.0f, 1, 10, 1.0f, 20, 20.0f},    {54.0f, 7000.0f, 2, 10, 1.0f, 15, 40.0f},
        {54.0f, 7000.0f, 3, 10, 1.0f, 10, 60.0f},    {54.0f, 7000.0f, 4, 10, 1.0f, 5, 85.0f},
        {81.0f, 1050.0f, 2, 10, 1.5f, 1, 40.0f},     // (3 / 4) x 3 = 0 -> 1
        {200.0f, 0.0f, 1, 10, 2.0f, 1, 20.0f},       // the size is capped at 2; a factor of 0 -> 1
        {54.0f, 100.0f, 4, 0, 1.0f, 1, 85.0f},       // no samples: no division by zero
    };
    // Size is scale / 54 up to the cap: 81 gives 1.5, while 200 would give 3.7 and stays at 2. At
    // level 1, 7000 / 10 / 7 / 5 = 20 is uncut; level 2 takes 20 / 4 x 3 = 15, dividing first in
    // whole numbers.
    for (const Case& c : cases) {
        const FakeAIManager::FoodTrailRule rule = FakeAIManager::TrailRule(c.scale, c.score, c.level, c.samples);
        SCOPED_TRACE(::testing::Message() << "score " << c.score << " level " << c.level << " samples " << c.samples);
        EXPECT_FLOAT_EQ(rule.Size, c.size);
        EXPECT_EQ(rule.Factor, c.factor);
        EXPECT_FLOAT_EQ(rule.Spread, c.spread);
    }
}

class FoodTrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.RunToMain();
        ASSERT_TRUE(m_World.InMain());
        ASSERT_NE(FakeAIManager::Instance, nullptr);
        // Dropped food lives 20 game seconds, and the frames run as fast as they can while a template
        // loads on a busy machine: game time stands, so none is gone before it is counted.
        engine::Time::SetTimeScale(0.0f);
    }
    // Pickups shown so far, once every show asked for has loaded.
    int ShownPickups() {
        // The wait may run frames of its own, and a trail still laying would add foods meanwhile,
        // so a caller lets its trail finish or stops it first.
        m_World.RunUntil([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); });
        return static_cast<int>(PropsMgr::Instance().Props().size());
    }
    // The condition counts its own calls. A count of 0 must return at once, because the zero-frame
    // case below expects no frame at all.
    void Frames(int count) {
        int left = count;
        if (count > 0) m_World.RunUntil([&left] { return --left <= 0; });
    }
    static std::vector<engine::Vector3> Line(float x, int count) {
        std::vector<engine::Vector3> positions;
        for (int i = 0; i < count; ++i) positions.emplace_back(x + 100.0f * static_cast<float>(i), 3000.0f, 0.0f);
        return positions;
    }

    testing::StartupTestWorld m_World{testing::StartupTestWorld::EndAtMain{}};
};

TEST_F(FoodTrailTest, TwoTrailsStartedInOneFrameKeepTheirOwnCountsAndValues) {
    struct Trail {
        float scale, score;
        int level;
        std::vector<engine::Vector3> body;
        int foods = 0;
    };
    // Factors 7000 / 5 / 7 / 5 = 40 at level 1 and 21000 / 3 / 7 / 5 = 200, cut to a quarter, 50,
    // at level 4; sizes 2 and 1.
    Trail trails[] = {{108.0f, 7000.0f, 1, Line(1000.0f, 5)}, {54.0f, 21000.0f, 4, Line(8000.0f, 3)}};
    for (const Trail& t : trails) FakeAIManager::Instance->SnakeTurnToFood(t.scale, t.score, t.level, t.body);
    Frames(5);
    ASSERT_EQ(ShownPickups(), 8);

    for (const auto& [id, ref] : PropsMgr::Instance().Props()) {
        const PropsEntity* pickup = ref.Get();
        ASSERT_NE(pickup, nullptr);
        const PropsData& data = *pickup->mPropsData;
        const engine::Vector3 at = pickup->transform().Position();
        Trail& trail = at.x < 5000.0f ? trails[0] : trails[1];
        const FakeAIManager::FoodTrailRule rule =
            FakeAIManager::TrailRule(trail.scale, trail.score, trail.level, trail.body.size());
        ++trail.foods;
        EXPECT_FLOAT_EQ(data.Scale(), rule.Size);
        EXPECT_EQ(data.ScoreFactor, rule.Factor);
        EXPECT_EQ(data.BirthType, FoodBirthType::FromPlayer);
        EXPECT_EQ(data.BuffType, BuffType::Food);
        float nearest = 1e9f;
        // With positions 100 apart and a spread of 85 a food may lie closer to a neighbour than to
        // its own position, so the nearest one is measured.
        for (const engine::Vector3& p : trail.body) nearest = std::min(nearest, std::hypot(at.x - p.x, at.y - p.y));
        EXPECT_LE(nearest, rule.Spread + 0.01f);
    }
    EXPECT_EQ(trails[0].foods, 5);
    EXPECT_EQ(trails[1].foods, 3);
    // Equal factors would let values swapped between the trails pass unnoticed above.
    EXPECT_NE(FakeAIManager::TrailRule(108.0f, 7000.0f, 1, 5).Factor, FakeAIManager::TrailRule(54.0f, 21000.0f, 4, 3).Factor);
}

TEST_F(FoodTrailTest, ATrailAfterALongerFinishedOneLaysOnlyItsOwnPositions) {
    FakeAIManager::Instance->SnakeTurnToFood(54.0f, 700.0f, 1, Line(1000.0f, 5));
    Frames(6);
    ASSERT_EQ(ShownPickups(), 5);
    FakeAIManager::Instance->SnakeTurnToFood(54.0f, 700.0f, 1, Line(8000.0f, 2));
    Frames(4);
    // 5 + 2: positions left over from the longer trail would raise this count.
    ASSERT_EQ(ShownPickups(), 7);
    const float spread = FakeAIManager::TrailRule(54.0f, 700.0f, 1, 2).Spread;
    int second = 0;
    for (const auto& [id, ref] : PropsMgr::Instance().Props()) {
        const engine::Vector3 at = ref.Get()->transform().Position();
        if (at.x < 5000.0f) continue;
        ++second;
        EXPECT_LE(std::min(std::hypot(at.x - 8000.0f, at.y - 3000.0f), std::hypot(at.x - 8100.0f, at.y - 3000.0f)),
                  spread + 0.01f);
    }
    EXPECT_EQ(second, 2);
}

TEST_F(FoodTrailTest, TheFirstFoodComesAtOnceAndOneMoreEachFrameUntilStopped) {
    // Six positions outlast the longest round, which lays four foods, so the stop and not the
    // trail's end sets the count.
    for (const int frames : {0, 1, 3}) {
        // Pickups of earlier rounds stay, since game time stands: this reads 0, then 1, then 3.
        const int before = ShownPickups();
        FakeAIManager::Instance->SnakeTurnToFood(54.0f, 700.0f, 1, Line(1000.0f, 6));
        Frames(frames);
        FakeAIManager::Instance->StopTrunToFoodIEnumerator();
        EXPECT_EQ(ShownPickups() - before, frames + 1) << frames << " frames";
    }
}

}  // namespace
}  // namespace qk::main
