// Overlap-circle queries: layer, trigger and owner filters, creation order of the results, and that they
// see the shapes as the last step placed them, minus those destroyed or disabled since.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "tests/runtime/engine/physics/TriggerTestSupport.h"

namespace engine {
namespace {

using testing::BoxAt;
using testing::CircleAt;

class OverlapCircleQuery : public ::testing::Test {
protected:
    PhysicsWorld2D world;
    // Created far to near, so that creation order is not the grid's order.
    TriggerShapeId wall = world.CreateShape(BoxAt({0, 10}, {400, 2}, 0, 1, 3));  // spans the whole map
    TriggerShapeId food = world.CreateShape(BoxAt({3, 0}, {2, 2}, 30, 2, 1));
    TriggerShapeId head = world.CreateShape(CircleAt({0, 0}, 1, 3, 0));
    TriggerShapeId far = world.CreateShape(CircleAt({150, 150}, 1, 4, 0));
    std::vector<TriggerShapeId> results{far};  // left over from an earlier query

    OverlapCircleQuery() { world.Step(); }

    std::vector<TriggerShapeId> Query(Vector2 point, float radius, ContactFilter2D filter = {}) {
        const int count = world.OverlapCircle(point, radius, filter, results);
        EXPECT_EQ(count, int(results.size()));
        return results;
    }
};

TEST_F(OverlapCircleQuery, FindsEachShapeOnceInCreationOrder) {
    EXPECT_EQ(Query({0, 0}, 9.5f), (std::vector{wall, food, head}));
    EXPECT_EQ(Query({2, 0}, 0.1f), (std::vector{food}));  // inside the box, off the circle's outline
    EXPECT_EQ(Query({0, 2.5f}, 0.5f), (std::vector<TriggerShapeId>{}));
}

TEST_F(OverlapCircleQuery, FiltersByLayerMaskAndTriggers) {
    ContactFilter2D foodAndWalls;
    foodAndWalls.SetLayerMask(1u << 1 | 1u << 3);
    EXPECT_EQ(Query({0, 0}, 9.5f, foodAndWalls), (std::vector{wall, food}));
    ContactFilter2D noTriggers;
    noTriggers.UseTriggers = false;
    EXPECT_EQ(Query({0, 0}, 9.5f, noTriggers), (std::vector<TriggerShapeId>{}));
}

TEST_F(OverlapCircleQuery, LeavesOutTheIgnoredOwnersShapesAndKeepsTheOrder) {
    world.SetOwner(food, 7);
    world.SetOwner(head, 9);
    EXPECT_EQ(Query({0, 0}, 9.5f), (std::vector{wall, food, head})) << "owners alone leave nothing out";
    EXPECT_EQ(world.OverlapCircle({0, 0}, 9.5f, {}, results, 7), 2);
    EXPECT_EQ(results, (std::vector{wall, head}));
    world.SetOwner(wall, 7);  // at once, without a step
    world.OverlapCircle({0, 0}, 9.5f, {}, results, 7);
    EXPECT_EQ(results, (std::vector{head}));
    // A new shape in a reused slot starts with the owner its definition gives.
    world.DestroyShape(food);
    world.Step();
    auto def = CircleAt({0, 0}, 1, 6, 0);
    def.Owner = 9;
    const TriggerShapeId reused = world.CreateShape(def);
    ASSERT_EQ(reused.Index, food.Index);
    world.Step();
    world.OverlapCircle({0, 0}, 9.5f, {}, results, 9);
    EXPECT_EQ(results, (std::vector{wall}));
    world.OverlapCircle({0, 0}, 9.5f, {}, results, 7);
    EXPECT_EQ(results, (std::vector{head, reused}));
}

// Owners are compared whole: ids that fold to the ignored one's short tag keep their shapes.
TEST_F(OverlapCircleQuery, LeavesOutOnlyTheWholeIgnoredOwner) {
    constexpr std::uint64_t ignored = 7;
    for (const std::uint64_t alike : {ignored + (1ull << 16) + (1ull << 32), ignored + (1ull << 32) + (1ull << 48),
                                      ignored + (1ull << 16) + (1ull << 48)}) {
        world.SetOwner(food, ignored);
        world.SetOwner(head, alike);
        world.OverlapCircle({0, 0}, 9.5f, {}, results, ignored);
        EXPECT_EQ(results, (std::vector{wall, head})) << alike;
        world.OverlapCircle({0, 0}, 9.5f, {}, results, alike);
        EXPECT_EQ(results, (std::vector{wall, food})) << alike;
    }
}

TEST_F(OverlapCircleQuery, SeesTheLastStepLessWhatWasRemovedSince) {
    world.SetPose(head, {{150, 140}});
    world.SetEnabled(food, false);
    world.DestroyShape(wall);
    const TriggerShapeId newcomer = world.CreateShape(CircleAt({0, 0}, 1, 5, 0));
    EXPECT_EQ(Query({0, 0}, 9.5f), (std::vector{head}));
    world.Step();
    EXPECT_EQ(Query({0, 0}, 9.5f), (std::vector{newcomer}));
    EXPECT_EQ(Query({150, 145}, 5), (std::vector{head, far}));
}

// A crowded query (a scan in a battle) finds hundreds of shapes, across slots reused by later shapes, so
// that neither the slots nor the grid give creation order.
TEST(OverlapCircleCrowd, FindsHundredsInCreationOrderAcrossReusedSlots) {
    PhysicsWorld2D world;
    std::vector<TriggerShapeId> made;
    for (int i = 0; i < 600; ++i) {
        made.push_back(world.CreateShape(CircleAt({float(i % 25), float(i / 25)}, 0.4f)));
    }
    world.Step();
    std::vector<TriggerShapeId> expected;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (i % 2 == 0) {
            expected.push_back(made[i]);
        } else {
            world.DestroyShape(made[i]);
        }
    }
    world.Step();
    for (int i = 0; i < 300; ++i) {
        expected.push_back(world.CreateShape(CircleAt({float(i % 25) + 0.5f, float(i / 25)}, 0.4f)));
    }
    ASSERT_LT(expected.back().Index, made.back().Index) << "the newcomers take the freed slots";
    world.Step();
    std::vector<TriggerShapeId> results;
    EXPECT_EQ(world.OverlapCircle({12, 12}, 40, {}, results), 600);
    EXPECT_EQ(results, expected);
    EXPECT_EQ(world.OverlapCircle({0.25f, 0}, 0.6f, {}, results), 2) << "a few hits";
    EXPECT_EQ(results, (std::vector{made[0], expected[300]}));
}

// The crowd's first and last serials (256 and 512) share their low byte while those between differ in
// it, and the grid meets the later ones first: creation order must still come out.
TEST(OverlapCircleCrowd, KeepsCreationOrderWhenTheEndSerialsShareALowByte) {
    PhysicsWorld2D world;
    world.SetCellSize(1.0f);
    std::vector<TriggerShapeId> expected;
    for (int serial = 1; serial <= 600; ++serial) {
        const bool end = serial == 256 || serial == 512;
        const bool between = serial >= 300 && serial < 400;
        // Later serials lower down, in earlier rows of the grid; the rest far away.
        const Vector2 at = end ? Vector2{0, 0} : between ? Vector2{0, float(400 - serial) * 0.5f} : Vector2{900, 900};
        const TriggerShapeId id = world.CreateShape(CircleAt(at, 0.2f));
        if (end || between) {
            expected.push_back(id);
        }
    }
    world.Step();
    std::vector<TriggerShapeId> results;
    EXPECT_EQ(world.OverlapCircle({0, 25}, 30, {}, results), int(expected.size()));
    EXPECT_EQ(results, expected);
}
// A shape placed at once between steps is found where it now is, though the grid filed it elsewhere:
// here within one coarse cell, far beyond the reach of the grid's boxes. One moved while disabled and
// enabled again before the step is found there too.
TEST(OverlapCircleBetweenSteps, FindsShapesPlacedAtOnceWhereTheyNowAre) {
    enum class Move { MoveAndPlace, MoveShapePlacing, WhileDisabled };
    for (const Move move : {Move::MoveAndPlace, Move::MoveShapePlacing, Move::WhileDisabled}) {
        SCOPED_TRACE(int(move));
        PhysicsWorld2D world;
        world.SetCellSize(100.0f);
        const TriggerShapeId mover = world.CreateShape(CircleAt({0, 0}, 1));
        const TriggerShapeId anchor = world.CreateShape(CircleAt({60, 60}, 1));
        world.Step();
        const Vector2 to{40, 0};
        switch (move) {
            case Move::MoveAndPlace: world.MoveAndPlace(mover, to); break;
            case Move::MoveShapePlacing: world.MoveShape(mover.Index, to, true); break;
            case Move::WhileDisabled:
                world.SetEnabled(mover, false);
                world.MoveAndPlace(mover, to);
                world.SetEnabled(mover, true);
                break;
        }
        std::vector<TriggerShapeId> results;
        world.OverlapCircle({40, 0.5f}, 0.5f, {}, results);
        EXPECT_EQ(results, (std::vector{mover}));
        world.OverlapCircle({0, 0}, 0.5f, {}, results);
        EXPECT_EQ(results, (std::vector<TriggerShapeId>{}));
        world.OverlapCircle({50, 30}, 40, {}, results);
        EXPECT_EQ(results, (std::vector{mover, anchor}));
    }
}

// SetPosition moves a shape and keeps the rest of its last pose; an outline set in the same step
// still takes effect, whichever of the two came first.
TEST(TriggerSetPosition, MovesTheShapeAndKeepsItsTurnScaleAndOutline) {
    PhysicsWorld2D world;
    TriggerShapeDef bar = BoxAt({0, 0}, {10, 1}, 90);  // turned upright: 1 wide, 10 high
    bar.Pose.Scale = {2, 1};                            // 20 high
    const TriggerShapeId upright = world.CreateShape(bar);
    TriggerShapeDef offsetDef = CircleAt({0, 0}, 1);
    offsetDef.Outline.Offset = {5, 0};
    offsetDef.Pose = TriggerPose::FromDegrees({0, 0}, 90);  // the offset points up
    const TriggerShapeId offset = world.CreateShape(offsetDef);
    const TriggerShapeId grown = world.CreateShape(CircleAt({0, 0}, 1));
    const TriggerShapeId regrown = world.CreateShape(CircleAt({0, 0}, 1));
    world.Step();
    world.SetPosition(upright, {100, 0});
    world.SetPosition(offset, {200, 0});
    world.SetOutline(grown, TriggerOutline::Circle(3));
    world.SetPosition(grown, {300, 0});
    world.SetPosition(regrown, {400, 0});
    world.SetOutline(regrown, TriggerOutline::Circle(3));
    world.Step();
    std::vector<TriggerShapeId> results;
    const auto found = [&](Vector2 point) { return world.OverlapCircle(point, 0.1f, {}, results) == 1; };
    EXPECT_TRUE(found({100, 9.5f}));
    EXPECT_FALSE(found({103, 0}));
    EXPECT_TRUE(found({200, 5}));
    EXPECT_FALSE(found({205, 0}));
    EXPECT_TRUE(found({302.5f, 0}));
    EXPECT_TRUE(found({402.5f, 0}));
}

}  // namespace
}  // namespace engine
