// Trigger enter/exit events of the physics world: when a pair enters and exits, what disabling,
// destroying, growing, teleporting and the layer matrix do, and the order events come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "tests/runtime/engine/physics/TriggerTestSupport.h"

namespace engine {
namespace {

using testing::CircleAt;
using testing::Enter;
using testing::Exit;
using testing::SeenEvent;
using testing::StepAndSee;
using Events = std::vector<SeenEvent>;

constexpr int HeadLayer = 9;
constexpr int BodyLayer = 10;

// A head (user 1) and a body segment (user 2) three units apart, not touching yet.
class TriggerEvents : public ::testing::Test {
protected:
    PhysicsWorld2D world;
    TriggerShapeId head = world.CreateShape(CircleAt({0, 0}, 1, 1, HeadLayer));
    TriggerShapeId body = world.CreateShape(CircleAt({3, 0}, 1, 2, BodyLayer));

    void MoveHeadTo(Vector2 position) { world.SetPose(head, {position}); }
};

TEST_F(TriggerEvents, EnterOnceWhileOverlappingThenExitWhenApart) {
    EXPECT_EQ(StepAndSee(world), Events{});
    MoveHeadTo({1.5f, 0});
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
    MoveHeadTo({1.6f, 0});
    EXPECT_EQ(StepAndSee(world), Events{});
    EXPECT_EQ(StepAndSee(world), Events{});
    MoveHeadTo({-5, 0});
    EXPECT_EQ(StepAndSee(world), Events{Exit(1, 2)});
    EXPECT_EQ(StepAndSee(world), Events{});
}

TEST_F(TriggerEvents, TeleportAndGrowthIntoOverlapEnter) {
    MoveHeadTo({100, 100});
    world.Step();
    MoveHeadTo({3, 0.5f});  // teleported straight onto the segment
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
    MoveHeadTo({0, 0});
    EXPECT_EQ(StepAndSee(world), Events{Exit(1, 2)});
    world.SetOutline(body, TriggerOutline::Circle(2.5f));  // grows over the head
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
    world.SetOutline(body, TriggerOutline::Circle(1));
    EXPECT_EQ(StepAndSee(world), Events{Exit(1, 2)});
    world.SetPose(head, {{0, 0}, Vector2::Right(), {2.5f, 0.1f}});  // the transform's scale grows the head
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
}

// A head gliding along a row of food (pausing now and then), which comes to rest in the meantime, then
// food moved away: placing at once (MoveAndPlace, the trigger pass's own move) and the followed shapes'
// move by slot (MoveShape, placing or not, skipping a shape already there) must meet exactly as a
// position set for the step.
TEST(TriggerMoveAndPlace, MeetsStepByStepAsSettingThePositionDoes) {
    enum class Move { SetPosition, MoveAndPlace, MoveShapeLater, MoveShapeAtOnce };
    const auto run = [](Move way) {
        PhysicsWorld2D world;
        // The head last: the food, made before it, looks for it where the grid filed it as it glides on.
        std::vector<TriggerShapeId> shapes;
        for (int i = 0; i < 100; ++i) shapes.push_back(world.CreateShape(CircleAt({2.0f * float(i), 0}, 0.5f, 10 + i)));
        const TriggerShapeId head = world.CreateShape(CircleAt({-20, 0}, 1, 1));
        const auto move = [&](TriggerShapeId id, Vector2 to) {
            switch (way) {
                case Move::SetPosition: world.SetPosition(id, to); break;
                case Move::MoveAndPlace: world.MoveAndPlace(id, to); break;
                case Move::MoveShapeLater: world.MoveShape(id.Index, to, false); break;
                case Move::MoveShapeAtOnce: world.MoveShape(id.Index, to, true); break;
            }
        };
        std::vector<std::vector<SeenEvent>> steps;
        for (int step = 0; step < 200; ++step) {
            move(head, {-20.0f + 0.7f * float(step - step / 10), 0.3f});  // every tenth step it stays put
            if (step == 120) move(shapes[80], {500, 500});  // a food at rest leaves before the head gets there
            if (step == 150) move(shapes[0], {84, 0});      // and one comes to meet it
            steps.push_back(StepAndSee(world));
        }
        return steps;
    };
    const auto placed = run(Move::SetPosition);
    for (const Move way : {Move::MoveAndPlace, Move::MoveShapeLater, Move::MoveShapeAtOnce}) {
        EXPECT_EQ(run(way), placed) << "move way " << int(way);
    }
    EXPECT_GT(std::count_if(placed.begin(), placed.end(), [](const auto& events) { return !events.empty(); }), 50);
}

TEST_F(TriggerEvents, DisablingExitsAndEnablingEntersAgain) {
    MoveHeadTo({2, 0});
    world.Step();
    world.SetEnabled(body, false);
    EXPECT_EQ(StepAndSee(world), Events{Exit(1, 2)});
    EXPECT_EQ(StepAndSee(world), Events{});
    world.SetEnabled(body, true);
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
    // Off and on again between two steps (a pooled object parked and taken again) starts afresh.
    world.SetEnabled(head, false);
    world.SetEnabled(head, true);
    EXPECT_EQ(StepAndSee(world), (Events{Exit(1, 2), Enter(1, 2)}));
    // Setting the same state again changes nothing.
    world.SetEnabled(head, true);
    EXPECT_EQ(StepAndSee(world), Events{});
    // A shape enabled and disabled again between steps never shows up.
    world.SetEnabled(body, false);
    world.Step();
    world.SetEnabled(body, true);
    world.SetEnabled(body, false);
    EXPECT_EQ(StepAndSee(world), Events{});
}

TEST_F(TriggerEvents, DestroyingExitsWithTheOldIdAndUserId) {
    MoveHeadTo({2, 0});
    world.Step();
    world.DestroyShape(body);
    EXPECT_FALSE(world.IsValid(body));
    world.DestroyShape(body);  // a second destroy of the same id is ignored
    world.Step();
    ASSERT_EQ(world.Events().size(), 1u);
    const TriggerEvent exit = world.Events()[0];
    EXPECT_EQ(exit.Type, TriggerEventType::Exit);
    EXPECT_EQ(exit.ShapeA, head);
    EXPECT_EQ(exit.ShapeB, body);
    EXPECT_EQ(exit.UserIdB, 2u);
    // The freed slot is reused with a new generation: the old id stays refused and the newcomer,
    // created later than the head, reads second in its pair.
    const TriggerShapeId newcomer = world.CreateShape(CircleAt({2, 0}, 1, 3, BodyLayer));
    EXPECT_EQ(newcomer.Index, body.Index);
    EXPECT_NE(newcomer, body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 3)});
}

TEST_F(TriggerEvents, EndingContactsAtOnceReportsEachExitOnlyOnce) {
    const TriggerShapeId food = world.CreateShape(CircleAt({2, -1.5f}, 1, 3, 0));
    MoveHeadTo({2, 0});
    world.Step();
    std::vector<TriggerEvent> exits;
    world.EndContacts(head, exits);
    ASSERT_EQ(testing::Seen(exits), (Events{Exit(1, 2), Exit(1, 3)}));
    EXPECT_EQ(exits[0].ShapeA, head);
    EXPECT_EQ(exits[1].ShapeB, food);
    world.DestroyShape(head);
    EXPECT_EQ(StepAndSee(world), Events{});
}

// A 6 x 5 block of touching circles (each meets its eight neighbours), a third of them ended and
// destroyed at once in scattered order, neighbours among them: each exit is reported once, by the
// first of its two shapes to go, in pair order; the step after reports none of them again, and a
// shape whose contacts were ended but which stays enters afresh.
TEST(TriggerEndContacts, EndingManyShapesReportsEveryPairOnceInPairOrder) {
    PhysicsWorld2D world;
    constexpr int Columns = 6;
    constexpr int Count = 30;
    std::vector<TriggerShapeId> shapes;
    for (int i = 0; i < Count; ++i) {
        shapes.push_back(world.CreateShape(CircleAt({float(i % Columns), float(i / Columns)}, 0.75f, i + 1)));
    }
    const auto touch = [](int a, int b) {
        return a != b && std::abs(a % Columns - b % Columns) <= 1 && std::abs(a / Columns - b / Columns) <= 1;
    };
    world.Step();
    std::size_t pairs = 0;
    for (int a = 0; a < Count; ++a) {
        for (int b = a + 1; b < Count; ++b) pairs += touch(a, b);
    }
    ASSERT_EQ(world.OverlapCount(), pairs);

    const int going[] = {14, 15, 8, 0, 29, 21, 20, 3, 9, 27};
    std::vector<bool> gone(Count, false);
    std::size_t ended = 0;
    for (const int shape : going) {
        Events expected;
        for (int other = 0; other < Count; ++other) {
            if (touch(shape, other) && !gone[std::size_t(other)]) {
                expected.push_back(Exit(std::uint64_t(std::min(shape, other) + 1),
                                        std::uint64_t(std::max(shape, other) + 1)));
            }
        }
        std::vector<TriggerEvent> exits;
        world.EndContacts(shapes[std::size_t(shape)], exits);
        world.DestroyShape(shapes[std::size_t(shape)]);
        EXPECT_EQ(testing::Seen(exits), expected) << "shape " << shape;
        gone[std::size_t(shape)] = true;
        ended += expected.size();
    }
    EXPECT_EQ(world.OverlapCount(), pairs - ended);
    std::vector<TriggerEvent> exits;
    world.EndContacts(shapes[1], exits);  // stays: its remaining pairs (with 2, 6, 7) enter again
    EXPECT_EQ(testing::Seen(exits), (Events{Exit(2, 3), Exit(2, 7), Exit(2, 8)}));
    EXPECT_EQ(StepAndSee(world), (Events{Enter(2, 3), Enter(2, 7), Enter(2, 8)}));
    EXPECT_EQ(world.OverlapCount(), pairs - ended);
}

TEST_F(TriggerEvents, LayerMatrixDecidesWhichPairsMeet) {
    MoveHeadTo({2, 0});
    world.LayerCollision().IgnoreLayerCollision(BodyLayer, HeadLayer);
    EXPECT_TRUE(world.LayerCollision().GetIgnoreLayerCollision(HeadLayer, BodyLayer));
    EXPECT_EQ(StepAndSee(world), Events{});
    world.LayerCollision().IgnoreLayerCollision(HeadLayer, BodyLayer, false);
    EXPECT_FALSE(world.LayerCollision().GetIgnoreLayerCollision(BodyLayer, HeadLayer));
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
    // Ignoring a pair's layers while they overlap, or moving a shape onto an ignored layer, exits.
    world.LayerCollision().IgnoreLayerCollision(HeadLayer, HeadLayer);
    world.SetLayer(body, HeadLayer);
    EXPECT_EQ(StepAndSee(world), Events{Exit(1, 2)});
    world.SetLayer(body, 0);
    EXPECT_EQ(StepAndSee(world), Events{Enter(1, 2)});
}

}  // namespace
}  // namespace engine
