// A shown snake's body: the asset has every part the snake looks up, segments come from the pool one per
// frame and then one per 0.1 s, keep their spacing while the head moves, a score loss removes the surplus
// at once, hiding gives every segment back, and a segment that leaves while lent leaves the body first.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeTail.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

using SnakeBody = SnakeWorld;

TEST_F(SnakeBody, TemplatesHaveEveryPathTheSnakeLooksUp) {
    engine::GameObject& snake = InstantiateSnake();
    for (const char* path : {"SnakeHead", "SnakeHead/FoodFinder", "SnakeHead/Effect", "SnakeHead/Effect/eff_invincible",
                             "SnakeHead/Effect/eff_x5", "SnakeHead/Effect/eff_magnet", "SnakeHead/Effect/Die",
                             "SnakeHead/Effect/Speed", "SnakeHead/Effect/TurnTo", "SnakeHead/Expression",
                             "SnakeHead/Expression/Eyes", "SnakeHead/Expression/Mouth", "SnakeHead/Shadow", "SnakeTail",
                             "SnakeTail/Expression", "Arrow", "Reaction", "ReactionLeft"})
        EXPECT_NE(snake.transform().Find(path), nullptr) << path;
    EXPECT_NE(snake.transform().Find("SnakeHead")->gameObject().GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_NE(snake.transform().Find("SnakeHead/FoodFinder")->gameObject().GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_NE(snake.transform().Find("SnakeTail")->gameObject().GetComponent<SnakeTail>(), nullptr);

    const PoolComponent& pool = *PoolComponent::Instance;
    ASSERT_TRUE(pool.m_SnakeBodyTemplate.IsValid());
    ASSERT_TRUE(pool.m_SnakeBodyInstanceRoot.IsValid());
    EXPECT_NE(pool.m_SnakeBodyTemplate->transform().Find("Body/Icon"), nullptr);
    EXPECT_EQ(pool.m_SnakeInstancePoolCapacity, 50);
}

TEST_F(SnakeBody, GrowsOnePerFrameToStartLengthThenOnePerTenthOfASecond) {
    static engine::Sprite colour;
    colour.name = "Body_07";
    SnakeServices::Instance().GetBodySprite = [](int id) { return id == 1 ? &colour : nullptr; };
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    EXPECT_EQ(snake.Body().Count(), 0);
    RunFrames(snake, 9);
    EXPECT_EQ(snake.Body().Count(), 9);
    snake.AddScore(50, false);  // wants 40
    EXPECT_EQ(snake.TargetLength, 40);
    RunFrames(snake, 12);  // 0.2 s: two more, not twelve
    EXPECT_GE(snake.Body().Count(), 10);
    EXPECT_LE(snake.Body().Count(), 11);
    // Every segment draws its colour on its own picture; every fourth one, and only those, can be touched.
    for (int i = 0; i < snake.Body().Count(); ++i) {
        const SnakeBodyEntity& segment = *snake.Body().Segment(i);
        ASSERT_TRUE(segment.BodySprite.IsValid());
        EXPECT_TRUE(segment.BodySprite->transform().IsChildOf(segment.transform())) << "not the template's";
        EXPECT_EQ(segment.BodySprite->GetSprite().name, "Body_07");
        const bool touchable = (i + 1) % 4 == 0;
        const auto* circle = segment.Collider2D.Get();
        EXPECT_EQ(circle != nullptr && circle->Enabled(), touchable) << "segment " << i;
        if (touchable) {
            EXPECT_FLOAT_EQ(circle->Radius(), SnakeBodyEntity::ContactRadius);
        }
    }
}

TEST_F(SnakeBody, SegmentsKeepTheirSpacingBehindAMovingHead) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 240);
    ASSERT_EQ(snake.Body().Count(), 9);
    // In steady motion a segment moves as far as the head: 0.4 x M_Scale apart once it has moved (one
    // frame's travel more just before).
    const float expected = 0.4f * snake.M_Scale;
    engine::Vector3 previous = snake.GetSnakeHead()->transform().Position();
    for (int i = 0; i < snake.Body().Count(); ++i) {
        const engine::Vector3 position = snake.Body().Segment(i)->transform().Position();
        EXPECT_NEAR((previous - position).Magnitude(), expected, 0.05f) << "segment " << i;
        EXPECT_EQ(position, snake.Body().Position(i)) << "the transform is written from the body arrays";
        previous = position;
    }
}

// The pool root's placement is kept from frame to frame: once the root moves, the segments are still
// written where the body arrays put them in the world.
TEST_F(SnakeBody, SegmentsStayOnTheBodyWhenThePoolRootMoves) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 12);
    ASSERT_EQ(snake.Body().Count(), 9);
    engine::Transform& root = *PoolComponent::Instance->m_SnakeBodyInstanceRoot;
    for (const engine::Vector3 moved : {engine::Vector3{250.0f, -40.0f, 0.0f}, engine::Vector3{-10.0f, 5.0f, 0.0f}}) {
        root.SetPosition(moved);
        RunFrames(snake, 1);
        for (int i = 0; i < snake.Body().Count(); ++i) {
            const engine::Vector3 position = snake.Body().Segment(i)->transform().Position();
            EXPECT_NEAR(position.x, snake.Body().Position(i).x, 1e-3f) << "root at " << moved.x << ", segment " << i;
            EXPECT_NEAR(position.y, snake.Body().Position(i).y, 1e-3f) << "root at " << moved.x << ", segment " << i;
        }
    }
}

TEST_F(SnakeBody, AScoreLossRemovesTheSurplusAtOnce) {
    AIEntity& snake = ShowSnake<AIEntity>(-2, 1000);
    RunFrames(snake, 9 + 7 * 80);
    ASSERT_EQ(snake.Body().Count(), 80);
    const int idleBefore = IdleSegments();
    snake.AddScore(-990, false);  // 10 points want 9 segments
    EXPECT_EQ(snake.Body().Count(), 9);
    EXPECT_EQ(snake.Segments().CreatedLength, 9);
    EXPECT_EQ(snake.TargetLength, 9);
    EXPECT_EQ(IdleSegments(), idleBefore + 71);
    EXPECT_EQ(snake.GetSnakeTail()->transform().Position(), snake.Body().Position(8));
    EXPECT_NEAR(snake.M_Scale, SnakeRules::ScaleForScore(10), 1e-3f);
    RunFrames(snake, 30);
    EXPECT_EQ(snake.Body().Count(), 9) << "no regrowth past the wanted length";
}

TEST_F(SnakeBody, AReservedPoolLendsAGrowingBodyWithoutMakingASegmentAndKeepsItsReserve) {
    PoolComponent& pool = *PoolComponent::Instance;
    pool.Reserve(120);
    EXPECT_EQ(IdleSegments(), 120);
    pool.SnakeBodyPool()->Release();  // an automatic release, which keeps 50 idle unless reserved
    EXPECT_EQ(IdleSegments(), 120);
    const int made = pool.m_SnakeBodyInstanceRoot->ChildCount();
    pool.Reserve(100);
    EXPECT_EQ(pool.m_SnakeBodyInstanceRoot->ChildCount(), made) << "a pool holding enough makes none";

    AIEntity& snake = ShowSnake<AIEntity>(-2, 1000);
    RunFrames(snake, 9 + 7 * 80);
    ASSERT_EQ(snake.Body().Count(), 80);
    EXPECT_EQ(pool.m_SnakeBodyInstanceRoot->ChildCount(), made) << "every segment came from the reserve";
    EXPECT_EQ(IdleSegments(), 40);
    for (int i = 0; i < snake.Body().Count(); ++i) {
        const SnakeBodyEntity& segment = *snake.Body().Segment(i);
        ASSERT_TRUE(segment.gameObject().ActiveSelf());
        const auto* circle = segment.Collider2D.Get();
        EXPECT_EQ(circle != nullptr && circle->Enabled(), (i + 1) % 4 == 0) << "segment " << i;
    }
}

// Reserved segments lie in memory in the order made: each body is lent a run of neighbours of its own,
// even while bodies grow side by side, and takes its run back when it regrows; with every block held the
// pool still lends, and a hidden body's block goes to the next body shown.
TEST_F(SnakeBody, AReservedPoolLendsEachBodyARunOfNeighboursOfItsOwn) {
    constexpr int Block = SnakeRules::MaxBodySegments;
    PoolComponent& pool = *PoolComponent::Instance;
    pool.Reserve(2 * Block);
    const auto firstOfRun = [](const AIEntity& snake) {
        const int first = snake.Body().Segment(0)->poolSlot;
        for (int i = 0; i < snake.Body().Count(); ++i)
            if (snake.Body().Segment(i)->poolSlot != first + i) return -1;
        return first;
    };
    AIEntity& a = ShowSnake<AIEntity>(-2, 1000);
    AIEntity& b = ShowSnake<AIEntity>(-3, 1000);
    for (int frame = 0; frame < 9 + 7 * 12; ++frame) {
        RunFrames(a, 1);
        RunFrames(b, 1);
    }
    ASSERT_GE(a.Body().Count(), 20);
    ASSERT_GE(b.Body().Count(), 20);
    const int runA = firstOfRun(a), runB = firstOfRun(b);
    EXPECT_EQ(runA % Block, 0) << runA;
    EXPECT_EQ(runB % Block, 0) << runB;
    EXPECT_NE(runA, runB);

    a.AddScore(-990, false);
    ASSERT_EQ(a.Body().Count(), 9);
    a.AddScore(990, false);
    RunFrames(a, 7 * 12);
    ASSERT_GT(a.Body().Count(), 15);
    EXPECT_EQ(firstOfRun(a), runA) << "regrown on its own run";

    b.OnHide(false, nullptr);
    AIEntity& c = ShowSnake<AIEntity>(-4);
    RunFrames(c, 9);
    ASSERT_EQ(c.Body().Count(), 9);
    EXPECT_EQ(firstOfRun(c), runB) << "the hidden body's block";
    AIEntity& d = ShowSnake<AIEntity>(-5);
    RunFrames(d, 9);
    EXPECT_EQ(d.Body().Count(), 9) << "lent past the free blocks";
}

TEST_F(SnakeBody, HidingGivesEverySegmentBackAndLeavesTheBattle) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 9);
    ASSERT_EQ(GameService::Instance().mSnakesEntity.count(-2), 1u);
    snake.OnHide(false, nullptr);
    EXPECT_EQ(snake.Body().Count(), 0);
    EXPECT_EQ(IdleSegments(), 9);
    EXPECT_EQ(GameService::Instance().mSnakesEntity.count(-2), 0u);
    // Shown again, the snake starts small and takes the idle segments back.
    Show(snake, -2, std::make_shared<FakeAIData>());
    EXPECT_EQ(snake.M_Scale, 54.0f);
    RunFrames(snake, 9);
    EXPECT_EQ(snake.Body().Count(), 9);
    EXPECT_EQ(IdleSegments(), 0);
}

// The body holds its segments by plain pointer for the frame's writes: a segment that leaves while
// still in the body (freed, or taken back by the battle's clean-up) must empty its slot first.
TEST_F(SnakeBody, ASegmentFreedOrTakenBackWhileLentLeavesTheBodyAndIsNoLongerMoved) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 9);
    ASSERT_EQ(snake.Body().Count(), 9);
    engine::Destroy(snake.Body().Segment(3)->gameObject());
    RunFrames(snake, 1);
    EXPECT_NE(snake.Body().Segment(3), nullptr) << "destroyed, not yet freed: still in the body";
    m_Scene.RunEndOfFrame();
    EXPECT_EQ(snake.Body().Segment(3), nullptr);
    EXPECT_EQ(snake.Body().SegmentTransform(3), nullptr);
    EXPECT_EQ(snake.Body().Count(), 9) << "the body keeps its length and arrays";

    PoolComponent::Instance->HideAllLoadedObj();
    for (int i = 0; i < snake.Body().Count(); ++i) EXPECT_EQ(snake.Body().Segment(i), nullptr) << i;
    // A second snake is lent the segments the first one still counts; the first one's frames leave them be.
    AIEntity& other = ShowSnake<AIEntity>(-3);
    RunFrames(other, 9);
    std::vector<engine::Vector3> placed;
    for (int i = 0; i < other.Body().Count(); ++i) placed.push_back(other.Body().Segment(i)->transform().LocalPosition());
    RunFrames(snake, 3);
    for (int i = 0; i < other.Body().Count(); ++i)
        EXPECT_EQ(other.Body().Segment(i)->transform().LocalPosition(), placed[static_cast<std::size_t>(i)]) << i;
    // Giving back a body with empty slots gives back nothing twice.
    snake.OnHide(false, nullptr);
    EXPECT_EQ(snake.Body().Count(), 0);
    EXPECT_EQ(other.Body().Count(), 9);
    for (int i = 0; i < other.Body().Count(); ++i) EXPECT_TRUE(other.Body().Segment(i)->gameObject().ActiveSelf()) << i;
}

// The glow and visibility reach every segment's renderer when they change and go with them, each
// segment keeping its own picture; a segment made later starts with the snake's values, and one given
// back and lent to another snake shows that snake's values only.
TEST_F(SnakeBody, TheGlowShowsOnEverySegmentAndLeavesWithItsOwnPicture) {
    static engine::Sprite colour;
    colour.texture = {7, 1};
    colour.rect = {0, 0, 8, 8};
    SnakeServices::Instance().GetBodySprite = [](int id) { return id == 1 ? &colour : nullptr; };
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 9);
    ASSERT_EQ(snake.Body().Count(), 9);
    const auto expectShown = [&](const AIEntity& owner, float glow, float visibility, const char* when) {
        for (int i = 0; i < owner.Body().Count(); ++i) {
            const engine::SpriteRenderer& shown = *owner.Body().Segment(i)->BodySprite;
            EXPECT_EQ(shown.ShownFloat(engine::ShaderProperty::kFloatA, -1.0f), glow) << when << ", segment " << i;
            EXPECT_EQ(shown.ShownFloat(engine::ShaderProperty::kFloatC, -1.0f), visibility) << when << ", segment " << i;
            engine::MaterialPropertyBlock own;
            shown.GetPropertyBlock(own);
            EXPECT_EQ(own.GetTexture(engine::ShaderProperty::kMainTex), colour.texture) << when << ", segment " << i;
        }
    };
    expectShown(snake, snake.Looks().value, 1.0f, "shown");
    snake.Looks().value = 0.25f;
    snake.Looks().ApplyMaterialValues(snake);
    expectShown(snake, 0.25f, 1.0f, "glowing");
    snake.AddScore(50, false);
    RunFrames(snake, 12);
    ASSERT_GT(snake.Body().Count(), 9);
    expectShown(snake, snake.Looks().value, 1.0f, "grown");
    snake.Looks().value = 0.0f;
    snake.Looks().hideValue = 0.0f;
    snake.Looks().ApplyMaterialValues(snake);
    expectShown(snake, 0.0f, 0.0f, "hidden");

    std::vector<const engine::SpriteRenderer*> lent;
    for (int i = 0; i < snake.Body().Count(); ++i) lent.push_back(snake.Body().Segment(i)->BodySprite.Get());
    snake.Looks().value = 0.75f;
    snake.Looks().ApplyMaterialValues(snake);
    snake.OnHide(false, nullptr);
    for (const engine::SpriteRenderer* idle : lent)
        EXPECT_NE(idle->ShownFloat(engine::ShaderProperty::kFloatA, -1.0f), 0.75f) << "given back: no owner's glow";
    AIEntity& other = ShowSnake<AIEntity>(-3);
    RunFrames(other, 9);
    ASSERT_EQ(other.Body().Count(), 9);
    EXPECT_NE(std::find(lent.begin(), lent.end(), other.Body().Segment(0)->BodySprite.Get()), lent.end())
        << "the pool lends the segments given back";
    snake.Looks().value = 0.5f;
    snake.Looks().ApplyMaterialValues(snake);
    expectShown(other, other.Looks().value, 1.0f, "lent to another snake");
}

TEST_F(SnakeBody, TheWalkWaveTravelsOneSegmentAFrameExceptOnStillFaces) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 9);
    const SnakeTail& tail = *snake.GetSnakeTail();
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<float> before;
        for (int i = 0; i < snake.Body().Count(); ++i) before.push_back(snake.Body().CurrentStep(i));
        RunFrames(snake, 1);
        for (int i = 0; i + 1 < snake.Body().Count(); ++i) ASSERT_EQ(snake.Body().CurrentStep(i), before[i + 1]);
        // Summed steps of 0.005 turn at the first value past a bound, so by at most one step.
        EXPECT_GE(tail.currentStep, -0.005f);
        EXPECT_LE(tail.currentStep, 0.155f + 1e-4f);
        highest = std::max(highest, tail.currentStep);
    }
    EXPECT_GT(highest, 0.14f) << "a triangle wave between 0 and 0.15 with a period of about 60 frames";

    snake.Looks().expressionId = 623;
    RunFrames(snake, 12);
    EXPECT_EQ(tail.currentStep, 0.0f);
    for (int i = 0; i < snake.Body().Count(); ++i) EXPECT_EQ(snake.Body().CurrentStep(i), 0.0f) << i;
}

// Scales go out one interleaved group a frame: a segment either keeps its scale or shows its wave value of
// that frame, and within three frames every segment has shown it, whatever the body's length.
TEST_F(SnakeBody, EverySegmentShowsItsWaveScaleOnceInThreeFrames) {
    AIEntity& snake = ShowSnake<AIEntity>(-2);
    RunFrames(snake, 9);
    for (const int extra : {0, 1, 2}) {
        if (extra > 0) {
            snake.AddScore(10.0f * static_cast<float>(extra), false);
            RunFrames(snake, 12);
        }
        const int count = snake.Body().Count();
        std::vector<int> shown(static_cast<std::size_t>(count), 0);
        for (int frame = 0; frame < 3; ++frame) {
            std::vector<float> wave, before;
            for (int i = 0; i < count; ++i) {
                wave.push_back(snake.M_Scale * (1.0f + snake.Body().CurrentStep(i)));
                before.push_back(snake.Body().Segment(i)->transform().LocalScale().x);
            }
            RunFrames(snake, 1);
            ASSERT_EQ(snake.Body().Count(), count);
            for (int i = 0; i < count; ++i) {
                const engine::Vector3 scale = snake.Body().Segment(i)->transform().LocalScale();
                if (scale.x == wave[i] && scale.y == wave[i])
                    ++shown[i];
                else
                    EXPECT_EQ(scale.x, before[i]) << "length " << count << ", segment " << i << ", frame " << frame;
            }
        }
        for (int i = 0; i < count; ++i) EXPECT_GE(shown[i], 1) << "length " << count << ", segment " << i;
    }
}

TEST_F(SnakeBody, ThePlayerKeepsTurningTowardTheLastStickDirection) {
    PlayerEntity& snake = ShowSnake<PlayerEntity>(-1);
    const engine::Transform& head = snake.GetSnakeHead()->transform();
    GameService::Instance().MoveDir = {1.0f, 0.0f, 0.0f};  // a quarter turn to the right of the start
    RunFrames(snake, 5);
    GameService::Instance().MoveDir = {};  // released: 4.4 degrees a frame on toward the last direction
    RunFrames(snake, 10);
    EXPECT_LT(head.Up().x, 1.0f - 1e-4f) << "not there yet after 15 x 4.4 degrees";
    RunFrames(snake, 10);
    EXPECT_NEAR(head.Up().x, 1.0f, 1e-4f);
    const engine::Vector3 before = head.Position();
    RunFrames(snake, 1);
    EXPECT_NEAR(head.Position().x - before.x, snake.MoveSpeed * kStep, 1e-3f) << "moves along its facing";
}

}  // namespace
}  // namespace qk::main::testing
