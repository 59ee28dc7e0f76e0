// The flying coin on its shipped template in the real entity component: a flight capped at 4000 units
// a second that ends at the target, the trail finishing before the entity hides, a target at hand
// ending the flight at once, a show without its data hidden at once, and the HUD's event-item flight.
// Also the battle manager's camera controller lookup.
#include <gtest/gtest.h>

#include "framework/core/QKNotification.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle_ui/BattelMgr.h"
#include "game/battle_ui/BattleGoldEffectEntity.h"
#include "game/battle_ui/EntityShows.h"
#include "game/data/ConstantNotification.h"
#include "game/data/EntityExtension.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/render/Camera.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Shows coin entities through the real entity component and follows them frame by frame, from
// loading through the flight and the trail to the moment the entity is gone. Show only returns an
// id; Coin waits for the load behind that id and hands back the logic object, which may be used
// only while HasEntity still holds. The form's own flight is started by a notification and counted
// among the loaded entities. The last test leaves the coins aside and checks how BattelMgr finds
// the camera's controller.
class BattleGoldEffectEntityTest : public ::testing::Test {
protected:
    void SetUp() override { testing::HudTestWorld::Preload("Assets/GameMain/QKResources/Entity/Effect/FlyIcon.template"); }
    int Show(engine::Vector3 start, engine::Vector3 target, int type) {
        return EntityExtension::ShowBattleGoldEntity(
            *GameEntryBase::Entity, BattleGoldEffectEntityData::Create(8001, start, target, 40, 1.5f, type));
    }
    // The shown coin, once its template is there.
    BattleGoldEffectEntity* Coin(int id) {
        m_World.Forms().World().RunUntil([id] { return !GameEntryBase::Entity->IsLoadingEntity(id); });
        // Null if the entity is not there or carries another logic type, so callers assert on it.
        return dynamic_cast<BattleGoldEffectEntity*>(GameEntryBase::Entity->GetEntity(id));
    }

    testing::HudTestWorld m_World;
};

TEST_F(BattleGoldEffectEntityTest, FliesNoFasterThanItsCapToTheTargetThenHidesAfterItsTrail) {
    const engine::Vector3 target{3000.0f, 0.0f, 0.0f};
    const int id = Show({}, target, BattleGoldEffectEntity::CoinEffect);
    BattleGoldEffectEntity* coin = Coin(id);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->Flying());
    engine::Vector3 last = coin->transform().Position();
    int frames = 0;
    // The 600 frames, 10 s, are a stop for a coin that never arrives.
    while (coin->Flying() && frames < 600) {
        m_World.Frames(1);
        ++frames;
        // Once the entity is hidden its coin must not be read any more, so this test comes before
        // the position.
        if (!GameEntryBase::Entity->HasEntity(id)) break;
        const engine::Vector3 now = coin->transform().Position();
        // 4000 / 60 is about 66.7 units a frame; the 0.01 allows for rounding.
        EXPECT_LE((now - last).Magnitude(), BattleGoldEffectEntity::MaxSpeed / 60.0f + 0.01f) << "frame " << frames;
        last = now;
    }
    // 0.75 s are 45 frames, so the limit of 40 leaves a little room.
    EXPECT_GT(frames, 40) << "3000 units at 4000 a second take more than 0.75 s";
    // Fatal, because the lines below still use the coin.
    ASSERT_TRUE(GameEntryBase::Entity->HasEntity(id)) << "the trail still runs at arrival";
    EXPECT_LE((coin->transform().Position() - target).SqrMagnitude(), 1.0f);
    EXPECT_FALSE(coin->transform().Find("Circle")->gameObject().ActiveSelf()) << "the picture hides on arrival";
    m_World.Seconds(1.0f);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(id)) << "hidden once the trail's duration is over";
}

TEST_F(BattleGoldEffectEntityTest, ATargetAtHandEndsTheFlightAtOnceAndNoDataHidesAtOnce) {
    // Start and target lie half a unit apart, so there is no real distance to fly.
    const int id = Show({5.0f, 5.0f, 0.0f}, {5.5f, 5.0f, 0.0f}, BattleGoldEffectEntity::EventItemEffect);
    BattleGoldEffectEntity* coin = Coin(id);
    ASSERT_NE(coin, nullptr);
    m_World.Frames(1);
    EXPECT_FALSE(coin->Flying());
    EXPECT_TRUE(GameEntryBase::Entity->HasEntity(id)) << "the trail finishes first";

    // Plain EntityData instead of BattleGoldEffectEntityData, so the entity is shown with a valid
    // id but without start, target or type.
    auto* bare = appfw::ReferencePool::Acquire<qk::EntityData>();
    bare->Fill(-900, 8001);
    const int bareId = EntityExtension::ShowEntity(*GameEntryBase::Entity,
                                                   appfw::EntityLogicType::Of<BattleGoldEffectEntity>(),
                                                   EntityExtension::UIGroup, 0, bare);
    m_World.Forms().World().RunUntil([bareId] { return !GameEntryBase::Entity->IsLoadingEntity(bareId); });
    m_World.Frames(1);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(bareId));
}

TEST_F(BattleGoldEffectEntityTest, TheHudSendsAnEventItemToItsCounter) {
    BattleForm* hud = m_World.Open(GameMode::ActivityMode);
    ASSERT_NE(hud, nullptr);
    // Picks the coins out of all loaded entities by type; the comparison adds 1 for a coin and 0
    // for anything else.
    const auto coins = [] {
        int count = 0;
        for (const appfw::EntityLogic* logic : GameEntryBase::Entity->GetAllLoadedEntities())
            count += dynamic_cast<const BattleGoldEffectEntity*>(logic) != nullptr;
        return count;
    };
    QKNotification::Push(nullptr, Constant::Notification::EventId_Battle, Constant::Notification::RefreshBattleDataDuck, 7);
    m_World.Frames(1);
    EXPECT_EQ(m_World.TextOf("ActivityNode/Duck/Text"), "7");
    // One more frame lets the coin finish loading, as only loaded entities are counted.
    m_World.Frames(1);
    EXPECT_EQ(coins(), 1);

    SDKManager::Instance().IsMaterialPackage = true;
    QKNotification::Push(nullptr, Constant::Notification::EventId_Battle, Constant::Notification::RefreshBattleDataDuck, 8);
    m_World.Frames(2);
    EXPECT_EQ(m_World.TextOf("ActivityNode/Duck/Text"), "8");
    // The first coin is still around, so an unchanged 1 means that the second notification updated
    // the text without launching another.
    EXPECT_EQ(coins(), 1) << "a material package shows no flight";
}

TEST(BattelMgrTest, FindsTheControllerOnTheMainCameraAgainOnceItIsGone) {
    testing::HudTestWorld world;
    engine::Camera* camera = GameEntryBase::MainCamera.Get();
    ASSERT_NE(camera, nullptr);
    CameraFollowCtrl* controller = camera->GetComponent<CameraFollowCtrl>();
    ASSERT_NE(controller, nullptr) << "the start-up scene's main camera carries it";
    EXPECT_EQ(BattelMgr::Instance().CameraFollowCtrl(), controller);
    engine::Destroy(*controller);
    // The destroyed component is given a frame to disappear before the lookup is repeated.
    world.Frames(1);
    // The controller returned earlier must not be handed out again after its destruction.
    EXPECT_EQ(BattelMgr::Instance().CameraFollowCtrl(), nullptr);
    CameraFollowCtrl& again = camera->gameObject().AddComponent<CameraFollowCtrl>();
    // The null result must not stick either: a controller added later is found.
    EXPECT_EQ(BattelMgr::Instance().CameraFollowCtrl(), &again);
}

}  // namespace
}  // namespace qk::main
