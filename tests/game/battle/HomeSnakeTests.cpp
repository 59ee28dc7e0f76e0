// The home-screen snake: the wander rectangle, its wander rule (random targets, touch targets given up
// after 10 s, arrival), the coin it eats once, and that it stays out of the battle and gives the
// cameras back; with the idle expression and the recolouring every snake shares.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "framework/core/QKNotification.h"
#include "game/battle/AIEntity.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/data/ConstantLayer.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

using Notice = Constant::Notification;
constexpr const char* HomeSnakeTemplatePath = "Assets/GameMain/QKResources/Entity/Snake/HomeSnake.template";
constexpr int HomeSnakeId = -7;

// Each bound is the full screen side scaled by reference height over pixel height, less the margin
// of 100. For 1440x2560 the scale is 1280/2560 = 0.5, which gives 720x1280 and so +-620 and
// +-1180, the same as the phone at the reference size.
TEST(HomeWanderArea, KeepsTheMarginInsideTheCanvas) {
    struct Case {
        const char* name;
        float reference, width, height;
        HomeWanderArea expected;
    };
    const Case cases[] = {
        {"landscape, pixel height = reference height", 1280, 1920, 1280, {-1820, 1820, -1180, 1180}},
        {"portrait phone at the reference size", 1280, 720, 1280, {-620, 620, -1180, 1180}},
        {"portrait screen twice the reference size", 1280, 1440, 2560, {-620, 620, -1180, 1180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HomeWanderArea area = HomeWanderArea::For(c.reference, c.width, c.height, 100.0f);
        EXPECT_FLOAT_EQ(area.MinX, c.expected.MinX);
        EXPECT_FLOAT_EQ(area.MaxX, c.expected.MaxX);
        EXPECT_FLOAT_EQ(area.MinY, c.expected.MinY);
        EXPECT_FLOAT_EQ(area.MaxY, c.expected.MaxY);
    }
}

// Puts one home snake into the battle test world and counts the coins it reports as eaten.
// ShowHome must run before Head or any frame, since m_Home is null until then; a test that hides
// the snake itself has to clear m_Shown.
class HomeSnake : public SnakeWorld {
protected:
    void SetUp() override {
        SnakeWorld::SetUp();
        m_Events.Subscribe(Notice::EventId_Home, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            // The channel carries other event types too, so only HomeCoinEat is counted.
            if (static_cast<const QKEventArgs&>(e).EventType == Notice::HomeCoinEat) ++m_CoinsEaten;
        });
    }
    void TearDown() override {
        // The snake is hidden while the world it was shown in still exists, and only if the test
        // has not hidden it already; the base class is torn down last.
        if (m_Home && m_Shown) m_Home->OnHide(false, nullptr);
        // The payload comes from the reference pool and may have gone back already, so it is
        // released only while the pool still counts it as in use.
        if (m_Payload && appfw::ReferencePool::IsInUse(m_Payload)) appfw::ReferencePool::Release(m_Payload);
        SnakeWorld::TearDown();
    }

    // Shown with a wander rectangle of +-1000 x +-500 around the origin.
    HomeSnakeEntity& ShowHome() {
        const auto* asset = m_Assets->LoadNow<engine::ObjectTemplate>(HomeSnakeTemplatePath);
        EXPECT_NE(asset, nullptr);
        m_Home = &engine::InstantiateTemplate(*asset, m_Registry, m_Scene).AddComponent<HomeSnakeEntity>();
        // Adding the component does not show the snake: OnInit and then OnShow are called by hand,
        // in the order of an entity's life.
        m_Home->OnInit(nullptr);
        m_Payload = HomeSnakeEntityData::Create(HomeSnakeId, HomeSnakeEntityData::HomeSnakeTypeId);
        m_Home->OnShow(m_Payload);
        m_Shown = true;
        // Set before any frame has run, so the targets drawn by the tests' frames fall inside this
        // rectangle and InsideArea can check them against the same numbers.
        m_Home->m_MinPosX = -1000.0f;
        m_Home->m_MaxPosX = 1000.0f;
        m_Home->m_MinPosY = -500.0f;
        m_Home->m_MaxPosY = 500.0f;
        return *m_Home;
    }
    engine::Vector3 Head() const { return m_Home->GetSnakeHead()->transform().Position(); }
    bool InsideArea(engine::Vector3 p) const {
        return p.x >= -1000.0f && p.x <= 1000.0f && p.y >= -500.0f && p.y <= 500.0f && p.z == 0.0f;
    }
    int CoinsEaten() {
        // Fired events wait in the queue until Update delivers them, so the count is only current
        // after this call.
        m_Events.Update();
        return m_CoinsEaten;
    }

    HomeSnakeEntity* m_Home = nullptr;
    HomeSnakeEntityData* m_Payload = nullptr;
    bool m_Shown = false;
    int m_CoinsEaten = 0;
};

TEST_F(HomeSnake, ShowsAsADisplayModelOutsideTheBattle) {
    HomeSnakeEntity& home = ShowHome();
    EXPECT_FLOAT_EQ(home.M_Scale, HomeSnakeEntity::HomeScale);
    EXPECT_EQ(home.TargetLength, BattleTuning::Instance().PlayerSnakeInitLength);
    EXPECT_TRUE(home.isModel);
    EXPECT_FLOAT_EQ(home.GetSnakeHead()->transform().LocalRotation().EulerAngles().z, 270.0f);
    EXPECT_FALSE(GameService::Instance().mSnakesEntity.contains(HomeSnakeId)) << "must not join the battle's snakes";
    // Nine frames give nine segments, and the 60 frames after them add none: growth stops once the
    // body is full.
    RunFrames(home, 9);
    EXPECT_EQ(home.Body().Count(), 9) << "a display model grows one segment a frame";
    RunFrames(home, 60);
    EXPECT_EQ(home.Body().Count(), 9);
}

TEST_F(HomeSnake, WandersToRandomPointsOfTheRectangle) {
    HomeSnakeEntity& home = ShowHome();
    RunFrames(home, 1);
    EXPECT_TRUE(InsideArea(home.m_Target));
    EXPECT_FALSE(home.isSpeedUpMode);
    // arriveTime is a point on the game clock, not a duration. The target was drawn in the one
    // frame just run, so the two sides still match.
    EXPECT_FLOAT_EQ(home.arriveTime, engine::Time::GetTime() + HomeSnakeEntity::GiveUpSeconds);
    std::vector<engine::Vector3> targets;
    for (int i = 0; i < 50; ++i) {
        home.m_IsArrive = true;  // arrived: the next frame draws the next target
        RunFrames(home, 1);
        EXPECT_TRUE(InsideArea(home.m_Target)) << home.m_Target.x << ", " << home.m_Target.y;
        targets.push_back(home.m_Target);
    }
    // Guards against a draw that keeps returning one fixed point, which would pass every
    // InsideArea check above.
    EXPECT_NE(targets.front(), targets.back());
}

TEST_F(HomeSnake, ATouchTargetBoostsUntilReachedOrGivenUpAfterTenSeconds) {
    HomeSnakeEntity& home = ShowHome();
    RunFrames(home, 1);
    // Far outside the wander rectangle and too distant to reach in ten seconds, so only the time
    // limit can end this target. It also shows that a touch target is not clamped to the
    // rectangle.
    const engine::Vector3 far{100000.0f, 0.0f, 0.0f};
    home.RefreshTargetPos(far);
    EXPECT_TRUE(home.isSpeedUpMode);
    RunFrames(home, 9 * 60);
    EXPECT_EQ(home.m_Target, far) << "still heading for the touch after 9 s";
    EXPECT_TRUE(home.isSpeedUpMode);
    // A frame is 1/60 s, so 540 + 61 = 601 frames is just past the ten-second limit.
    RunFrames(home, 61);
    EXPECT_TRUE(InsideArea(home.m_Target)) << "given up for a random one";
    EXPECT_FALSE(home.isSpeedUpMode) << "the boost ends with the touch target";

    // A touch target next to the head: arrived on the next frame, a new random target on the one after.
    home.RefreshTargetPos(Head() + engine::Vector3{10.0f, 0.0f, 0.0f});
    RunFrames(home, 1);
    EXPECT_TRUE(home.m_IsArrive);
    RunFrames(home, 1);
    EXPECT_FALSE(home.m_IsArrive);
    EXPECT_FALSE(home.isSpeedUpMode);
    EXPECT_TRUE(InsideArea(home.m_Target));
}

TEST_F(HomeSnake, SteersItsHeadToTheTargetAtDoubleSpeedWhileBoosting) {
    HomeSnakeEntity& home = ShowHome();
    RunFrames(home, 1);
    // Straight above the start, so once the snake has turned, its direction must be close to (0,
    // 1).
    const engine::Vector3 target{0.0f, 3000.0f, 0.0f};
    home.RefreshTargetPos(target);
    const engine::Vector3 start = Head();
    RunFrames(home, 120);
    EXPECT_LT((Head() - target).Magnitude(), (start - target).Magnitude() - 1000.0f);
    EXPECT_NEAR(home.moveDirection.y, 1.0f, 0.05f);
    // Measured only after the turn is over: the distance between two positions equals the path
    // length only on a straight line.
    const engine::Vector3 before = Head();
    RunFrames(home, 30);
    // 30 frames are half a second, hence the factor 0.5; the factor 2 is the boost.
    EXPECT_NEAR((Head() - before).Magnitude(), home.MoveSpeed * 2.0f * 0.5f, 1.0f);
}

TEST_F(HomeSnake, EatsACoinOnceAndNeverOneAtTheOrigin) {
    HomeSnakeEntity& home = ShowHome();
    RunFrames(home, 1);
    // The head starts at the origin: a coin put out at exactly (0, 0, 0) means none.
    QKNotification::PushNow(nullptr, Notice::EventId_HomeSnake, Notice::HomeCoinCreate, engine::Vector3::Zero());
    // Targeting the head's own position leaves the snake at the spot of the pushed coin, so
    // distance cannot be the reason that nothing is eaten.
    home.RefreshTargetPos(Head());
    RunFrames(home, 1);
    EXPECT_EQ(CoinsEaten(), 0);

    const engine::Vector3 coin = Head() + engine::Vector3{90.0f, 0.0f, 0.0f};
    QKNotification::PushNow(nullptr, Notice::EventId_HomeSnake, Notice::HomeCoinCreate, coin);
    // PushNow delivers at once, unlike the queued events, so the coin is known before any frame
    // runs.
    EXPECT_EQ(home.coinPos, coin);
    home.RefreshTargetPos(coin);
    RunFrames(home, 1);
    EXPECT_EQ(CoinsEaten(), 1);
    // Eating sets the position back to zero, the value for no coin, and that is what stops the
    // following frames from eating it again.
    EXPECT_EQ(home.coinPos, engine::Vector3::Zero());
    RunFrames(home, 30);
    EXPECT_EQ(CoinsEaten(), 1) << "waits for the next HomeCoinCreate";
    // Other keys on the channel, and a payload of the wrong kind, change nothing.
    QKNotification::PushNow(nullptr, Notice::EventId_HomeSnake, "Other", coin);
    QKNotification::PushNow(nullptr, Notice::EventId_HomeSnake, Notice::HomeCoinCreate, 5);
    EXPECT_EQ(home.coinPos, engine::Vector3::Zero());
}

TEST_F(HomeSnake, TheUICameraDrawsTheSnakeWhileShown) {
    engine::Camera& ui = m_Scene.CreateGameObject("UICamera").AddComponent<engine::Camera>();
    engine::Camera& main = m_Scene.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
    // Both cameras must be in place before ShowHome, because showing the snake is what changes
    // their layer masks.
    GameEntryBase::UICamera = &ui;
    GameEntryBase::MainCamera = &main;
    const Constant::Layer::Ids& ids = Constant::Layer::LayerIds();
    HomeSnakeEntity& home = ShowHome();
    for (const int layer : {ids.SnakeBodyLayerId, ids.DefaultLayerId, ids.UILayerId}) EXPECT_TRUE(ui.Shows(layer)) << layer;
    // The main camera gives up the snake's layers so that the snake is not drawn twice, but it
    // keeps the UI and food layers.
    for (const int layer : {ids.SnakeBodyLayerId, ids.DefaultLayerId, ids.SnakeHeadLayerId, ids.SnakeTailLayerId})
        EXPECT_FALSE(main.Shows(layer)) << layer;
    EXPECT_TRUE(main.Shows(ids.UILayerId));
    EXPECT_TRUE(main.Shows(ids.FoodLayerId));
    EXPECT_FALSE(ui.Shows(ids.FoodLayerId));
    // Every part of the home snake's asset lies on a layer the UI camera draws.
    for (const char* part : {"SnakeHead", "SnakeTail", "SnakeTail/Expression", "SnakeHead/Expression/Eyes"})
        EXPECT_TRUE(ui.Shows(home.transform().Find(part)->gameObject().Layer())) << part;
    // Body segments are spawned as the snake grows, so their layer can be checked only after some
    // frames.
    RunFrames(home, 9);
    EXPECT_TRUE(ui.Shows(home.Body().Segment(0)->gameObject().Layer()));

    home.OnHide(false, nullptr);
    // Keeps TearDown from hiding the snake a second time.
    m_Shown = false;
    // A mask of -1 has every bit set, so the main camera draws all layers again.
    EXPECT_EQ(main.CullingMask(), -1);
    EXPECT_TRUE(ui.Shows(ids.UILayerId));
    EXPECT_FALSE(ui.Shows(ids.SnakeBodyLayerId));
    EXPECT_FALSE(ui.Shows(ids.DefaultLayerId));
}

// Every snake: the idle expression every ExpressionIdleTimeInterval, except on a display model.
TEST_F(HomeSnake, BattleSnakesIdleEveryTenSecondsDisplayModelsNever) {
    AIEntity& ai = ShowSnake<AIEntity>(-3);
    HomeSnakeEntity& home = ShowHome();
    // Eat serves as a marker on both snakes: whether it is still there later tells if the idle
    // expression replaced it.
    ai.Looks().currentExpression = ExpressionSceneType::Eat;
    home.Looks().currentExpression = ExpressionSceneType::Eat;
    RunFrames(ai, 9 * 60);
    // The home snake's 11 seconds run before the battle snake is checked at 9, so that check also
    // shows that the other snake's frames do not advance its timer.
    RunFrames(home, 11 * 60);
    EXPECT_EQ(ai.Looks().currentExpression, ExpressionSceneType::Eat);
    // 540 + 61 frames take the battle snake just past ten seconds of its own time.
    RunFrames(ai, 61);
    EXPECT_EQ(ai.Looks().currentExpression, ExpressionSceneType::Idle);
    EXPECT_LT(ai.Looks().RuntimeExpressionIdleAnimTimer, 1.1f) << "the timer starts again";
    EXPECT_EQ(home.Looks().currentExpression, ExpressionSceneType::Eat);
}

// A new skin on a grown snake: colours a, b, c give head a, segments b, c, a, ... and the tail the
// colour the next segment would take; an animated head and tail show no pictures.
TEST_F(HomeSnake, ARecolourRunsTheColoursFromHeadToTail) {
    // Static because the hook below is stored in a shared service and hands out pointers to these
    // sprites, which must outlive the test body.
    static std::vector<engine::Sprite> sprites(3);
    for (int i = 0; i < 3; ++i) sprites[static_cast<std::size_t>(i)].name = "Body_" + std::to_string(i + 1);
    SnakeServices::Instance().GetBodySprite = [](int id) {
        return id >= 1 && id <= 3 ? &sprites[static_cast<std::size_t>(id - 1)] : nullptr;
    };
    HomeSnakeEntity& home = ShowHome();
    RunFrames(home, 9);
    ASSERT_EQ(home.Body().Count(), 9);
    auto* head = home.transform().Find("SnakeHead")->gameObject().GetComponent<engine::SpriteRenderer>();
    auto* tail = home.transform().Find("SnakeTail")->gameObject().GetComponent<engine::SpriteRenderer>();
    home.SetColorList(std::vector<int>{1, 2, 3});
    home.ChangeColorOrSkin(false, false);
    EXPECT_EQ(head->GetSprite().name, "Body_1");
    // Segment i takes colour (i + 1) % 3 + 1, as the head has used the first: segment 0 gets 2,
    // segment 1 gets 3, segment 2 gets 1 and segment 8 gets 1 again.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(home.Body().Segment(i)->BodySprite->GetSprite().name, "Body_" + std::to_string((i + 1) % 3 + 1)) << i;
    // The tail follows the same formula as a tenth segment: (9 + 1) % 3 + 1 = 2. bodyColorIndex
    // counts from zero, so colour 2 is index 1.
    EXPECT_EQ(tail->GetSprite().name, "Body_2");
    EXPECT_EQ(home.Looks().bodyColorIndex, 1);

    home.ChangeColorOrSkin(true, true);
    EXPECT_EQ(head->GetSprite().name, "");
    EXPECT_EQ(tail->GetSprite().name, "");
    // An animated head takes no colour from the list, so the body now starts with the first colour
    // instead of the second.
    EXPECT_EQ(home.Body().Segment(0)->BodySprite->GetSprite().name, "Body_1");
}

}  // namespace
}  // namespace qk::main::testing
