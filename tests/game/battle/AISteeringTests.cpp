// A computer snake's steering on small fixtures: the flee decision (threats, walls, kept until the next
// decision), what the scan counts as an enemy, the food choice, the dropped-food boost, the off-screen
// death, and the show's type row and big-snake rule.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/data/ProjectLayers.h"
#include "game/data/tables/QKAItypeInfo.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/LayerMask.h"
#include "tests/game/battle/SnakeTestWorld.h"
#include "tests/game/data/TableRows.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {
namespace {

// Flee below 3 x 54 = 162 u, boost-flee at 2 x 54 = 108 u or closer.
constexpr int Scanner = 21;      // scans and decides every frame
// The ids must match the rows that SetUp adds, as ShowAI hands them on through the roster.
constexpr int SlowDodger = 22;   // decides every 6th frame
constexpr int Speeder = 23;      // chases dropped food
// The first snake's id. ShowAI counts down from it, so a second snake gets -3 and a third -4.
constexpr int AIId = -2;

// {3, 4} becomes {0.6, 0.8}. A zero vector comes back unchanged, which avoids dividing by zero.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v / length : v;
}

// The two directions agree within `tolerance` once normalised.
void ExpectDirection(engine::Vector2 actual, engine::Vector2 expected, const std::string& why, float tolerance = 1e-4f) {
    // Lengths do not matter: {0, -250} agrees with {0, -1}. A snake without any direction stays at
    // zero and fails against a real one.
    const engine::Vector2 a = Normalised(actual);
    const engine::Vector2 e = Normalised(expected);
    EXPECT_NEAR(a.x, e.x, tolerance) << why;
    EXPECT_NEAR(a.y, e.y, tolerance) << why;
}

// A small world for one AI snake at a time or a few together. The helpers create snakes, enemy
// parts, pickups and walls; Place then has to run before a scan can find new parts or pickups, and
// RunFrames lets the snake scan, decide and move. Cases that share a test must clear up after
// themselves, since walls and pickups are also held by singletons.
class AISteering : public SnakeWorld {
protected:
    void SetUp() override {
        SnakeWorld::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here.
        if (HasFatalFailure()) return;
        // Comes before any Enemy, which looks its layer up by name.
        ProjectLayers::NameLayers();
        // The three types differ in a few columns, which gives one that decides every frame, one
        // that waits and one that chases dropped food.
        AddRows<QKAItypeInfo>(m_Tables, "QK.Main.QKAItypeInfo",
                              {"\t21\tscanner\tAI_Scan\t0\t3\t2\t0\t0\t1\t0\t0\t0",
                               "\t22\tslow\tAI_Slow\t0\t3\t2\t5\t0\t0\t0\t0\t0",
                               "\t23\tspeeder\tAI_Speed\t0\t3\t2\t0\t1\t0\t0\t0\t0"});
        engine::GameObject& camera = m_Scene.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        // Above the origin, the point from which the off-screen tests place their snakes.
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>();
    }
    // Runs in this order because the pickups point at data owned by the fixture: first they let go
    // of it, then the manager forgets them, and only then does the base take the world down.
    void TearDown() override {
        // A pickup destroyed during the test reads as null here and is passed over.
        for (const engine::Ref<PropsEntity>& pickup : m_Pickups)
            if (PropsEntity* shown = pickup.Get()) shown->mPropsData = nullptr;
        // The manager is a singleton and would carry these entries into the next test.
        PropsMgr::Instance().CleanmPropsDic();
        SnakeWorld::TearDown();
    }

    // An AI snake of that type with its head at `at`, facing +y.
    AIEntity& ShowAI(int aiType, engine::Vector2 at = {}, int score = 0, GameMode mode = GameMode::Endless) {
        // Set before the snake is shown, since the rules it follows depend on the mode.
        GameService::Instance().SetCurrentMode(mode);
        AIEntity& snake = InstantiateSnake().AddComponent<AIEntity>();
        auto roster = std::make_shared<FakeAIData>();
        roster->AIType = aiType;
        roster->Score = score;
        snake.OnInit(nullptr);
        // The id is worked out before the payload is added: with none yet it is -2, with one -3.
        // The roster carries type and score into the show.
        m_Payloads.push_back(SnakeEntityDataNew::Create(AIId - static_cast<int>(m_Payloads.size()), 3001, roster));
        // Placed before OnShow, which takes the starting position from the payload.
        m_Payloads.back()->SetPosition({at.x, at.y, 0.0f});
        snake.OnShow(m_Payloads.back());
        return snake;
    }
    // A part of another snake: a segment's trigger.
    engine::GameObject& Enemy(engine::Vector2 at) {
        // Carries no owner binding, so the scan cannot take it for a part of the scanning snake.
        // It can be found once Place has run.
        engine::GameObject& part = m_Scene.CreateGameObject("Enemy");
        part.SetLayer(engine::LayerMask::NameToLayer("SnakeBody"));
        part.transform().SetPosition({at.x, at.y, 0.0f});
        part.AddComponent<engine::CircleCollider2D>().SetRadius(10.0f);
        return part;
    }
    // A shown pickup lying at `at`; its spawn position is `spawn` (default: `at`).
    PropsEntity& Pickup(BuffType type, int scoreFactor, engine::Vector2 at,
                        FoodBirthType birth = FoodBirthType::FromMap, std::optional<engine::Vector2> spawn = {}) {
        engine::GameObject& object = m_Scene.CreateGameObject("Pickup");
        object.SetLayer(ProjectLayers::Prop);
        object.transform().SetPosition({at.x, at.y, 0.0f});
        object.AddComponent<engine::BoxCollider2D>().SetSize({20.0f, 20.0f});
        PropsEntity& pickup = object.AddComponent<PropsEntity>();
        // Held by pointer, so that the address given to the pickup stays valid while the vector
        // grows.
        PropsData& data = *m_Data.emplace_back(std::make_unique<PropsData>());
        data.BuffType = type;
        data.BirthType = birth;
        data.ScoreFactor = scoreFactor;
        // Where a pickup was born and where it lies can differ; one food case relies on that.
        const engine::Vector2 born = spawn.value_or(at);
        data.SetPosition({born.x, born.y, 0.0f});
        pickup.mPropsData = &data;
        // Counts from 1. The data stay in the vector for the whole test, so an id is not given out
        // twice even after pickups are destroyed.
        const int id = static_cast<int>(m_Data.size());
        PropsMgr::Instance().AddPropsEntity(id, pickup);
        m_Pickups.emplace_back(pickup);
        return pickup;
    }
    // The walls at these distances from the origin, in the slots top, bottom, right, left.
    void Walls(float top, float bottom, float right, float left) {
        // Distances are positive, so bottom and left are negated: Walls(100, 5000, 5000, 5000)
        // puts walls at (0, 100), (0, -5000), (5000, 0) and (-5000, 0).
        const engine::Vector2 at[] = {{0.0f, top}, {0.0f, -bottom}, {right, 0.0f}, {-left, 0.0f}};
        for (std::size_t slot = 0; slot < 4; ++slot) {
            engine::GameObject& wall = m_Scene.CreateGameObject("Wall");
            wall.transform().SetPosition({at[slot].x, at[slot].y, 0.0f});
            GameService::Instance().Border[slot] = wall.AddComponent<BorderEntity>();
        }
    }
    // Shapes take their places, as the frame's trigger pass would.
    void Place() { m_Physics.Simulate(); }
    static engine::Vector2 Head(const AIEntity& snake) {
        const engine::Vector3 at = snake.GetSnakeHead()->transform().Position();
        return {at.x, at.y};
    }

    // Owns what the pickups' mPropsData points to, so it must outlast their use of it.
    std::vector<std::unique_ptr<PropsData>> m_Data;
    // Lets TearDown reach the pickups that are still alive.
    std::vector<engine::Ref<PropsEntity>> m_Pickups;
};

TEST_F(AISteering, FleesThreatsByDistanceAndBoostsOnlyAwayAlongItsHeading) {
    struct Case {
        engine::Vector2 threat;
        bool flees, boostFlees, boosts;
        engine::Vector2 away;
    };
    // Distance 100 is within 108, so the snake boost-flees; 150 lies between 108 and 162, so it
    // just flees; 200 is beyond both. The snake faces +y, so an actual boost needs a way out along
    // +y, which the second case alone has.
    const Case cases[] = {
        {{0, 100}, true, true, false, {0, -1}},  // ahead and close: the way out lies behind the head
        {{0, -100}, true, true, true, {0, 1}},   // behind and close: boosts straight on
        {{150, 0}, true, false, false, {-1, 0}},
        {{0, 200}, false, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        AIEntity& snake = ShowAI(Scanner);
        engine::GameObject& threat = Enemy(c.threat);
        Place();
        // One frame is enough, as this type scans and decides in every frame.
        RunFrames(snake, 1);
        EXPECT_EQ(snake.NeedDodge(), c.flees) << c.threat.x << "," << c.threat.y;
        EXPECT_EQ(snake.SpeedUpDodge(), c.boostFlees) << c.threat.x << "," << c.threat.y;
        EXPECT_EQ(snake.isSpeedUpMode, c.boosts) << c.threat.x << "," << c.threat.y;
        if (c.flees) ExpectDirection(snake.moveDirection, c.away, "flees away");
        // Threat and snake both go before the next case, or the new snake would flee the old
        // threat.
        engine::Destroy(threat);
        snake.OnHide(false, nullptr);
        m_Loop.Step(kStep);  // frees the destroyed threat
    }
}

TEST_F(AISteering, KeepsTheFleeDirectionUntilTheNextDecision) {
    AIEntity& snake = ShowAI(SlowDodger);
    // Uses up the five frames without a decision while nothing is near.
    RunFrames(snake, 5);
    engine::GameObject& threat = Enemy({0, -100});
    Place();
    RunFrames(snake, 1);  // the first decision comes on the sixth frame
    ASSERT_TRUE(snake.NeedDodge());
    const engine::Vector2 fled = snake.moveDirection;
    // Freed and taken out of the physics world, so that a new scan would find nothing; what keeps
    // the snake fleeing is its last decision.
    engine::Destroy(threat);
    m_Loop.Step(kStep);
    Place();
    // Frames 7 to 11. The twelfth, run below, decides again and finds no threat.
    RunFrames(snake, 5);
    EXPECT_TRUE(snake.NeedDodge()) << "the threat has gone, but no decision has come yet";
    // Exact comparison: the direction is kept, not worked out anew.
    EXPECT_EQ(snake.moveDirection, fled);
    RunFrames(snake, 1);
    EXPECT_FALSE(snake.NeedDodge());
}

TEST_F(AISteering, WallsPushBack) {
    struct Case {
        float top, bottom, right, left;
        engine::Vector2 push;
    };
    // A wall at 100 lies within the flee distance of 162, one at 5000 far outside it.
    const Case cases[] = {
        {100, 5000, 5000, 5000, {0, -1}},
        {5000, 100, 5000, 5000, {0, 1}},
        {5000, 5000, 100, 5000, {-1, 0}},
        {5000, 5000, 5000, 100, {1, 0}},
        {100, 5000, 100, 5000, {-1, -1}},  // a corner pushes out along both walls
    };
    for (const Case& c : cases) {
        Walls(c.top, c.bottom, c.right, c.left);
        AIEntity& snake = ShowAI(Scanner);
        RunFrames(snake, 1);
        EXPECT_TRUE(snake.NeedDodge());
        // Compared exactly and without normalising: the pushes of two walls add up, so a corner
        // gives {-1, -1} and not a unit vector.
        EXPECT_EQ(snake.moveDirection, c.push) << c.push.x << "," << c.push.y;
        snake.OnHide(false, nullptr);
        // The border slots belong to a singleton. Each wall is destroyed and its slot emptied, so
        // that the next case starts clean.
        for (engine::Ref<BorderEntity>& wall : GameService::Instance().Border) {
            engine::Destroy(wall->gameObject());
            wall.Reset();
        }
        m_Loop.Step(kStep);
    }
    // The loop has left the four slots empty, so this snake has no wall to flee.
    AIEntity& snake = ShowAI(Scanner);
    RunFrames(snake, 1);
    EXPECT_FALSE(snake.NeedDodge()) << "without all four walls none counts";
}

TEST_F(AISteering, TheScanCountsNoPartOfItsOwnSnake) {
    AIEntity& snake = ShowAI(Scanner);
    RunFrames(snake, 12);  // the start body grows
    // Makes sure there is a body for the scan to leave out; without one the empty result below
    // would prove nothing.
    ASSERT_GE(snake.GetBodyLength(), 8);
    Place();
    RunFrames(snake, 1);
    EXPECT_TRUE(snake.Enemies().empty()) << "own head, food finder and segments are no threat";
    // At 300 it is too far to flee from (162), yet still within the scan, so it is listed.
    engine::GameObject& other = Enemy(Head(snake) + engine::Vector2{0, 300});
    Place();
    RunFrames(snake, 1);
    ASSERT_EQ(snake.Enemies().size(), 1u);
    EXPECT_EQ(snake.Enemies().front().Get(), &other.transform());
    // A rival's head and segment are bound to the rival: they count like any other snake's part.
    AIEntity& rival = ShowAI(Scanner, {5000.0f, 5000.0f});
    // The rival itself stands at (5000, 5000), so its own parts stay out of the scan; these two
    // stand-alone parts are made its own by binding alone.
    engine::GameObject& rivalHead = Enemy(Head(snake) + engine::Vector2{300, 0});
    ContactOwners::Bind<ContactKind::SnakeHead>(rivalHead, &rival);
    engine::GameObject& rivalSegment = Enemy(Head(snake) + engine::Vector2{-300, 0});
    ContactOwners::Bind<ContactKind::SnakeBody>(rivalSegment, &rival);
    Place();
    RunFrames(snake, 1);
    // Fatal, because the entries are indexed next. They come in the order the parts were created:
    // the unbound one, then head, then segment.
    ASSERT_EQ(snake.Enemies().size(), 3u);
    EXPECT_EQ(snake.Enemies()[1].Get(), &rivalHead.transform());
    EXPECT_EQ(snake.Enemies()[2].Get(), &rivalSegment.transform());
}

TEST_F(AISteering, ACrowdedScanKeepsEveryEnemyInOrderAndTheDecisionSkipsThoseFreedSince) {
    AIEntity& snake = ShowAI(Scanner);
    RunFrames(snake, 12);  // own segments lie among the finds
    const engine::Vector2 head = Head(snake);
    // A ring of parts closer than the flee distance, a pickup after every third, far more than the
    // scan reads ahead of itself.
    constexpr int Parts = 40;
    std::vector<engine::GameObject*> ring;
    for (int i = 0; i < Parts; ++i) {
        // 40 parts stand 9 degrees apart.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / Parts;
        // 120 is below the flee distance of 162, so the whole ring counts as a threat.
        ring.push_back(&Enemy(head + engine::Vector2{std::cos(angle), std::sin(angle)} * 120.0f));
        // Puts 14 pickups between the parts in creation order, so the scan has to drop them
        // without disturbing the order of the enemies.
        if (i % 3 == 0) Pickup(BuffType::Food, 1, head + engine::Vector2{0.0f, 250.0f + static_cast<float>(i)});
    }
    Place();
    RunFrames(snake, 1);
    ASSERT_EQ(snake.Enemies().size(), static_cast<std::size_t>(Parts));
    for (int i = 0; i < Parts; ++i)
        EXPECT_EQ(snake.Enemies()[static_cast<std::size_t>(i)].Get(), &ring[static_cast<std::size_t>(i)]->transform()) << i;
    // The left half goes before the next decision: what stays pushes the snake to the left.
    const engine::Vector2 now = Head(snake);
    // The expected direction: the sum of unit vectors from the remaining parts to the head,
    // measured from where the head is now, as it may have moved since the ring was laid.
    engine::Vector2 away;
    for (engine::GameObject* part : ring) {
        const engine::Vector3 at = part->transform().Position();
        // The margin of 1 keeps the parts straight above and below, whose x can fall just short of
        // the centre through rounding. 19 parts go and 21 stay.
        if (at.x < head.x - 1.0f)
            engine::Destroy(*part);
        else
            away += Normalised(now - engine::Vector2{at.x, at.y});
    }
    m_Loop.Step(kStep);
    // Called directly, without a frame, so no new scan runs: the list still holds references to
    // the freed parts, and the decision must pass over them.
    snake.DecideDodge();
    EXPECT_TRUE(snake.NeedDodge());
    ExpectDirection(snake.moveDirection, away, "only the right half is left to flee");
    EXPECT_LT(snake.moveDirection.x, 0.0f);
}

TEST_F(AISteering, ChoosesTheBestPickupInView) {
    struct Food {
        BuffType type;
        int score;
        engine::Vector2 at;
        // Left empty, the pickup was born where it lies.
        std::optional<engine::Vector2> spawn = std::nullopt;
    };
    struct Case {
        const char* why;
        std::vector<Food> foods;
        int chosen;  // index into foods; -1: none
    };
    // The pickups lie at the same distance of 150, so value, type, order or spawn point decides.
    // In the last case the food worth 9 lies near but was born 2500 away, so the one worth 1 wins.
    const Case cases[] = {
        {"the higher value", {{BuffType::Food, 1, {0, 150}}, {BuffType::Food, 3, {150, 0}}}, 1},
        {"equal values: the first", {{BuffType::Food, 2, {0, 150}}, {BuffType::Food, 2, {150, 0}}}, 0},
        {"a skill pickup first ends the choice", {{BuffType::Skill, 1, {0, 150}}, {BuffType::Food, 9, {150, 0}}}, 0},
        {"coins are no target", {{BuffType::Coin, 9, {0, 150}}}, -1},
        {"spawned beyond the back radius", {{BuffType::Food, 9, {0, 150}, engine::Vector2{2500, 0}}, {BuffType::Food, 1, {150, 0}}}, 1},
    };
    for (const Case& c : cases) {
        AIEntity& snake = ShowAI(Scanner);
        std::vector<PropsEntity*> pickups;
        // Created in table order, which the tie between equal values depends on.
        for (const Food& f : c.foods) pickups.push_back(&Pickup(f.type, f.score, f.at, FoodBirthType::FromMap, f.spawn));
        Place();
        RunFrames(snake, 1);
        PropsEntity* expected = c.chosen < 0 ? nullptr : pickups[static_cast<std::size_t>(c.chosen)];
        EXPECT_EQ(snake.FoodTarget(), expected) << c.why;
        if (expected) {
            const engine::Vector3 to = expected->transform().Position();
            // A wide tolerance, because the direction is checked from the head's place after the
            // frame and not from where the choice was made.
            ExpectDirection(snake.moveDirection, engine::Vector2{to.x, to.y} - Head(snake), c.why, 0.05f);
        }
        // Destroyed and also dropped from the manager, so that the next case sees its own pickups
        // alone.
        for (PropsEntity* pickup : pickups) engine::Destroy(pickup->gameObject());
        PropsMgr::Instance().CleanmPropsDic();
        snake.OnHide(false, nullptr);
        m_Loop.Step(kStep);
    }
}

TEST_F(AISteering, WithoutATargetFarFromTheCameraItHeadsBack) {
    // The camera is above the origin, so from (3000, 0) the way back is straight along -x.
    AIEntity& snake = ShowAI(Scanner, {3000, 0});
    RunFrames(snake, 1);
    ExpectDirection(snake.moveDirection, {-1, 0}, "back toward the camera");
}

TEST_F(AISteering, ASpeederChasesTheNearestDroppedFoodAndBoostsUpToASecondAfter) {
    // Dropped food at 120 and 150, and map food worth five times as much at 150: a choice by value
    // and a choice by nearness give different answers.
    PropsEntity& near = Pickup(BuffType::Food, 1, {-120, 0}, FoodBirthType::FromPlayer);
    PropsEntity& far = Pickup(BuffType::Food, 1, {150, 0}, FoodBirthType::FromPlayer);
    PropsEntity& valuable = Pickup(BuffType::Food, 5, {0, 150});
    Place();
    AIEntity& speeder = ShowAI(Speeder);
    RunFrames(speeder, 1);
    EXPECT_EQ(speeder.FoodTarget(), &near) << "the nearest dropped food goes before more valuable map food";
    EXPECT_TRUE(speeder.isSpeedUpMode);
    // Marked dead and not destroyed, so that the same pickups can be brought back for the second
    // snake.
    near.mDead = far.mDead = true;  // both eaten: no dropped food is seen any more
    // 50 frames are about 0.83 s, still inside the second; the 15 after them make about 1.08 s,
    // past it.
    RunFrames(speeder, 50);
    EXPECT_TRUE(speeder.isSpeedUpMode) << "the boost runs on for a second";
    RunFrames(speeder, 15);
    EXPECT_FALSE(speeder.isSpeedUpMode);
    speeder.OnHide(false, nullptr);

    // Back in play, so the plain type chooses among the same three pickups.
    near.mDead = far.mDead = false;
    AIEntity& plain = ShowAI(Scanner);
    RunFrames(plain, 1);
    EXPECT_EQ(plain.FoodTarget(), &valuable) << "a type without the chase goes by value";
    EXPECT_FALSE(plain.isSpeedUpMode);
}

TEST_F(AISteering, FarOffScreenItStandsStillAndDiesAfterTenSeconds) {
    struct Case {
        GameMode mode;
        engine::Vector2 at;
        bool dies;
    };
    // Far out, a snake dies in Endless alone; the same place in the two other modes and a snake at
    // the origin in Endless must both survive.
    const Case cases[] = {
        {GameMode::Endless, {6000, 0}, true},
        {GameMode::Survival, {6000, 0}, false},
        {GameMode::TeamMode, {6000, 0}, false},
        {GameMode::Endless, {0, 0}, false},
    };
    for (const Case& c : cases) {
        AIEntity& snake = ShowAI(Scanner, c.at, 0, c.mode);
        RunFrames(snake, 90);  // the first check, 1 s after the show
        // In this table the snakes that die are the ones expected to count as outside.
        const bool far = c.dies;
        EXPECT_EQ(snake.IsOutside(), far) << static_cast<int>(c.mode);
        // Taken after the first check, as the snake may still move until it is found outside.
        const engine::Vector2 before = Head(snake);
        // 90 + 540 frames make 10.5 s. Found outside at 1 s, the snake has been out for less than
        // ten seconds and must still live.
        RunFrames(snake, 60 * 9);  // 10.5 s: the check at 9 s found it outside for 8 s more
        EXPECT_FALSE(snake.IsDead()) << static_cast<int>(c.mode);
        if (far) {
            EXPECT_EQ(Head(snake), before) << "it stands still while outside";
        }
        // 690 frames, 11.5 s in all, which takes in the check ten seconds after the first.
        RunFrames(snake, 60);  // the check at 11 s
        EXPECT_EQ(snake.IsDead(), c.dies) << static_cast<int>(c.mode);
        snake.OnHide(false, nullptr);
        // The clock is global, so the next case starts it again at zero, and the step is set anew
        // after the reset.
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
    }
}

TEST_F(AISteering, AtMostOneBigSnakeStartsAboveTheBound) {
    // A static setting: saved, cleared while the manager is created, then put back for other
    // tests.
    const std::string url = FakeAIManager::NetTimeUrl;
    FakeAIManager::NetTimeUrl.clear();
    support::LogRecorder quiet;
    m_Scene.CreateGameObject("FakeAIManager").AddComponent<FakeAIManager>();
    FakeAIManager::NetTimeUrl = url;
    ASSERT_NE(FakeAIManager::Instance, nullptr);

    // The first one keeps its full score and sets the manager's flag.
    AIEntity& first = ShowAI(Scanner, {}, 150000);
    EXPECT_EQ(first.Roster()->Score, 150000);
    EXPECT_TRUE(FakeAIManager::Instance->HasBigSnake);
    // With the flag set, the same score is cut down to the bound.
    AIEntity& held = ShowAI(Scanner, {}, 150000);
    EXPECT_EQ(static_cast<int>(held.m_Score), AIEntity::BigSnakeScore);
    // Hiding it must leave the flag alone: what counts is who set it, not how large the snake is
    // at the end.
    held.AddScore(500, false);  // grown past the bound, but it never set the flag
    held.OnHide(false, nullptr);
    EXPECT_TRUE(FakeAIManager::Instance->HasBigSnake);
    // The snake that set the flag is the one whose hiding clears it.
    first.OnHide(false, nullptr);
    EXPECT_FALSE(FakeAIManager::Instance->HasBigSnake);
    // With the flag free again, the next big snake keeps its score.
    EXPECT_EQ(ShowAI(Scanner, {}, 150000).Roster()->Score, 150000);
}

TEST_F(AISteering, AMissingTypeRowIsLoggedAndTheSnakeMovesStraightOn) {
    // In place before the snake is shown, since the error is logged during the show.
    support::LogRecorder log;
    // No row has this id, so the show finds no type.
    AIEntity& snake = ShowAI(999);
    EXPECT_TRUE(log.HasError({"错误：未找到AI类型信息：999"}));
    EXPECT_FALSE(snake.HasAIType());
    const engine::Vector2 start = Head(snake);
    RunFrames(snake, 10);
    // Without a type the snake keeps its starting heading of +y: y grows while x stays put.
    EXPECT_GT(Head(snake).y, start.y);
    EXPECT_NEAR(Head(snake).x, start.x, 1e-3f);
}

}  // namespace
}  // namespace qk::main::testing
