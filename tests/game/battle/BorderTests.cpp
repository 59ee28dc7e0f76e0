// The arena's boundaries in a running world: the square walls kill a head that touches them (invincible
// or not) and fill the battle service's slots; the survival circle kills a head strictly outside its red
// circle, starts on the map centre and shrinks onto the announced area.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/EntityShows.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/data/ProjectLayers.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/DeathTestWorld.h"
#include "tests/game/data/TableRows.h"

namespace qk::main::testing {
namespace {

// Runs both kinds of arena boundary against real snakes and frames. The fixture loads the boundary
// templates and one survival stage, and its helpers show walls, circle and snakes; the boundaries
// are then read back through GameService, the state that tests and entities share. The kill tests
// place heads, run a frame or two and compare who died. The shrink tests set the survival stage
// first, then fire the reduce event, run a frame for it to arrive, and follow the boundary over 20
// seconds.
constexpr float kMap = 15360.0f;   // u, the default map's side
// Both the centre coordinate of the square map and the radius of the circle at its start, 7680.
constexpr float kHalf = kMap * 0.5f;
constexpr float kScale = 50.0f;    // the roster's scale for every boundary

class Borders : public DeathWorld {
protected:
    void SetUp() override {
        DeathWorld::SetUp();
        ProjectLayers::ApplyCollisions();
        for (const char* entity : {"Border/SquareWall", "Border/RoundWall"})
            m_Assets.LoadNow<engine::ObjectTemplate>(AssetUtility::GetEntityAsset(entity, false));
        // Only stage 1 gets a row, with an area of 10 by 10 tiles; stage 2 serves as the stage
        // without one.
        AddRows<QKSurvivalGameInfo>(m_Tables, "QK.Main.QKSurvivalGameInfo", {"\t1\tstage 1\tStage 1\t10\t10\t1.5\t3\t70"});
    }

    // One wall and the place in GameService's Border array where it must turn up. The slot follows
    // from the first two fields: horizontal walls take 0 and 1, vertical ones 2 and 3, and
    // direction 1 (top, right) comes before -1 (bottom, left).
    struct Wall {
        bool horizontal;
        int reduceDirection;
        engine::Vector3 position;
        // A wall's long side is its local y, so the quarter turns lay the top and bottom walls
        // along x.
        float degrees;
        int slot;
    };
    // The four walls as the roster shows them: left, top, right, bottom.
    static constexpr std::array<Wall, 4> kWalls{{{false, -1, {0.0f, kHalf, 0.0f}, 180.0f, 3},
                                                 {true, 1, {kHalf, kMap, 0.0f}, 90.0f, 0},
                                                 {false, 1, {kMap, kHalf, 0.0f}, 0.0f, 2},
                                                 {true, -1, {kHalf, 0.0f, 0.0f}, -90.0f, 1}}};
    // The expected slot is not passed on: each wall has to find it from its orientation and
    // direction.
    void ShowWalls() {
        for (const Wall& wall : kWalls) {
            BorderEntityData* data = BorderEntityData::Create(wall.horizontal, wall.reduceDirection);
            data->SetPosition(wall.position);
            data->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, wall.degrees));
            data->SetScale(kScale);
            EntityExtension::ShowBorderEntity(m_Entities, data);
        }
    }

    // Null when the show did not fill the service's slot, so callers assert on the result before
    // they use it.
    BorderRoundEntity* ShowCircle() {
        BorderRoundEntityData* data = BorderRoundEntityData::Create(-1);
        data->SetPosition({kHalf, kHalf, 0.0f});
        data->SetScale(kScale);
        EntityExtension::ShowBorderRoundEntity(m_Entities, data);
        return GameService::Instance().RoundBorder.Get();
    }
    // Shows the snake at `head`, its head exactly there, standing still.
    AIEntity* SnakeAt(engine::Vector3 head) {
        AIEntity* snake = ShowSnake<AIEntity>(500, 2, head);
        if (snake) snake->GetSnakeHead()->transform().SetPosition(head);
        return snake;
    }
};

TEST_F(Borders, AHeadTouchingAWallDiesInvincibleOrNot) {
    ShowWalls();
    GameService& game = GameService::Instance();
    ASSERT_TRUE(game.HasBorder());
    // Position is compared as well as index, so two walls that swapped slots would be noticed.
    for (const Wall& wall : kWalls) {
        const BorderEntity* held = game.Border[static_cast<std::size_t>(wall.slot)].Get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetIndex(), wall.slot);
        EXPECT_FLOAT_EQ(held->transform().Position().x, wall.position.x);
        EXPECT_FLOAT_EQ(held->transform().Position().y, wall.position.y);
    }

    struct Case {
        const char* name;
        engine::Vector3 head;
        bool invincible;
        bool dies;
    };
    const std::vector<Case> cases{
        {"on the left wall", {0.0f, 3000.0f, 0.0f}, false, true},
        {"on the top wall, invincible", {4000.0f, kMap, 0.0f}, true, true},
        {"on the right wall near its end", {kMap, 14000.0f, 0.0f}, false, true},
        {"on the bottom wall, invincible", {12000.0f, 0.0f, 0.0f}, true, true},
        {"a tile inside the left wall", {1024.0f, 9000.0f, 0.0f}, false, false},
        {"a tile inside the top wall, invincible", {9000.0f, kMap - 1024.0f, 0.0f}, true, false},
    };
    // The snakes stand apart until their protection after the show has run out.
    std::vector<AIEntity*> snakes;
    // The row runs from x 7680 to 9180 at mid-height, thousands of units from the nearest wall, so
    // nobody dies during the wait.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        snakes.push_back(SnakeAt({kHalf + 300.0f * static_cast<float>(i), kHalf, 0.0f}));
        ASSERT_NE(snakes.back(), nullptr) << cases[i].name;
    }
    // The wait has to come before the prop is eaten. Protection left over from the show would make
    // the plain cases invincible too, and the assertion on Invincible below would stop the test.
    RunSeconds(BattleTuning::Instance().mInvincibleTime + 0.1f);
    game.CanMove = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].invincible) snakes[i]->EatProp(PropIds::Invincible);
        ASSERT_EQ(snakes[i]->Invincible(), cases[i].invincible) << cases[i].name;
        snakes[i]->GetSnakeHead()->transform().SetPosition(cases[i].head);
    }
    // Placing a head kills nobody by itself; frames have to run for the touch to be noticed.
    Frames(2);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(snakes[i]->IsDead(), cases[i].dies) << cases[i].name;

    m_Entities.HideAllLoadedEntities();
    for (const auto& slot : game.Border) EXPECT_FALSE(slot.IsValid()) << "a hidden wall leaves its slot";
}

TEST_F(Borders, TheCircleKillsAHeadStrictlyOutsideItsRedCircle) {
    BorderRoundEntity* circle = ShowCircle();
    ASSERT_NE(circle, nullptr);
    // The border size is a diameter: at 15360 the circle reaches 7680 from the centre and just
    // touches the map's sides.
    EXPECT_FLOAT_EQ(circle->BorderSize(), kMap);
    EXPECT_EQ(circle->CenterPosition(), engine::Vector3(kHalf, kHalf, 0.0f)) << "the safe area starts on the map centre";
    struct Case {
        const char* name;
        engine::Vector3 head;
        bool dies;
    };
    // The corner case lies inside the square map but about 10578 from the centre, well over the
    // radius of 7680. The first two cases differ by one unit, which pins down that the edge itself
    // still spares the head.
    const std::vector<Case> cases{
        {"exactly on the circle to the right", {kMap, kHalf, 0.0f}, false},
        {"a unit beyond it", {kMap + 1.0f, kHalf, 0.0f}, true},
        {"exactly on the circle at the bottom", {kHalf, 0.0f, 0.0f}, false},
        {"in the map's corner", {200.0f, 200.0f, 0.0f}, true},
        {"near the centre", {kHalf + 500.0f, kHalf - 800.0f, 0.0f}, false},
    };
    GameService::Instance().CanMove = false;
    std::vector<AIEntity*> snakes;
    for (const Case& c : cases) {
        snakes.push_back(SnakeAt(c.head));
        ASSERT_NE(snakes.back(), nullptr) << c.name;
        snakes.back()->EatProp(PropIds::Invincible);  // invincibility does not protect
        ASSERT_TRUE(snakes.back()->Invincible()) << c.name;
    }
    Frames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(circle->IsHit(*snakes[i]), cases[i].dies) << cases[i].name;
        EXPECT_EQ(snakes[i]->IsDead(), cases[i].dies) << cases[i].name;
    }
}

TEST_F(Borders, TheRedCircleShrinksOntoTheAnnouncedAreaOnlyForAStageWithARow) {
    BorderRoundEntity* circle = ShowCircle();
    ASSERT_NE(circle, nullptr);
    GameService& game = GameService::Instance();
    const engine::Vector3 target{6000.0f, 9000.0f, 0.0f};
    game.SurvivalStage = 2;  // no row
    m_Events.Fire(nullptr, SafeAreaReduceEventArgs::Create(target));
    Frames(1);
    // Without a row for the stage the event must change nothing, so the target stays at the full
    // map.
    EXPECT_FALSE(circle->IsReducing());
    EXPECT_FLOAT_EQ(circle->TargetSize(), kMap);

    game.SurvivalStage = 1;
    m_Events.Fire(nullptr, SafeAreaReduceEventArgs::Create(target));
    Frames(1);
    ASSERT_TRUE(circle->IsReducing());
    EXPECT_FLOAT_EQ(circle->TargetSize(), 10.0f * 1024.0f);
    // The announced centre applies at once, while the red circle's own centre only gets there by
    // the end of the reduction.
    EXPECT_EQ(circle->CenterPosition(), target);
    MarkTime();
    // Both RunTo times count from the one mark above, so the second call runs on to 20.1 s and not
    // for another 20.1 s.
    RunTo(5.0f);
    // The size falls evenly: 15360 - 0.25 * 5120 = 14080. At 256 units a second, the tolerance of
    // 20 forgives about 0.08 s of frame timing.
    EXPECT_NEAR(circle->BorderSize(), kMap + 0.25f * (10240.0f - kMap), 20.0f) << "a quarter of the gap after 5 of 20 s";
    RunTo(20.1f);
    EXPECT_FALSE(circle->IsReducing());
    EXPECT_FLOAT_EQ(circle->BorderSize(), 10240.0f);
    EXPECT_NEAR(circle->RedCenter().x, target.x, 0.5f);
    EXPECT_NEAR(circle->RedCenter().y, target.y, 0.5f);

    m_Entities.HideAllLoadedEntities();
    EXPECT_FALSE(game.RoundBorder.IsValid());
}

TEST_F(Borders, WallsCloseOntoTheNewAreaOverTheReduction) {
    ShowWalls();
    GameService& game = GameService::Instance();
    game.SurvivalStage = 1;  // 10 x 10 tiles
    const engine::Vector3 centre{6000.0f, 9000.0f, 0.0f};
    m_Events.Fire(nullptr, SafeAreaReduceEventArgs::Create(centre));
    Frames(1);
    MarkTime();
    RunTo(20.1f);
    const float half = 5.0f * 1024.0f;
    // Listed by slot number, unlike kWalls, because the loop uses the index for both arrays. With
    // a half side of 5120 the top wall ends at y 14120 and the left one at x 880.
    const std::array<engine::Vector3, 4> expected{{{centre.x, centre.y + half, 0.0f},   // top
                                                   {centre.x, centre.y - half, 0.0f},   // bottom
                                                   {centre.x + half, centre.y, 0.0f},   // right
                                                   {centre.x - half, centre.y, 0.0f}}}; // left
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        BorderEntity* wall = game.Border[slot].Get();
        ASSERT_NE(wall, nullptr);
        EXPECT_FALSE(wall->IsResizing());
        EXPECT_NEAR(wall->transform().Position().x, expected[slot].x, 0.5f) << slot;
        EXPECT_NEAR(wall->transform().Position().y, expected[slot].y, 0.5f) << slot;
        const auto* sprite = wall->gameObject().GetComponent<engine::SpriteRenderer>();
        const auto* collider = wall->gameObject().GetComponent<engine::BoxCollider2D>();
        ASSERT_TRUE(sprite && collider);
        // The sprite's size is in local units, before the scale: 204.8 * 50 = 10240.
        EXPECT_NEAR(sprite->Size().y * kScale, 10.0f * 1024.0f, 0.5f) << "the wall spans the new side";
        // The collider has to shrink along with the sprite, or heads would die on a stretch where
        // no wall is drawn.
        EXPECT_EQ(collider->Size(), sprite->Size());
    }
}

}  // namespace
}  // namespace qk::main::testing
