// Pickups through the real entity component: shown and indexed by id and by scene object, eaten (one
// notice, the flight, the hide), hidden uneaten, forgotten by the clean-up; the grow-in and its collider;
// the lifetime of dropped pickups; the decorations and the mini-map marks; the two mended faults (a
// hide during loading, drift by game time).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "game/battle/ContactOwners.h"
#include "game/battle/GameService.h"
#include "game/battle/PropEffectData.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEffectEntity.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/PropsTestWorld.h"

namespace qk::main {
namespace {

using testing::PropsTestWorld;

// (entity id, removeData) of every unbind notice, in order.
using Notices = std::vector<std::pair<int, bool>>;

class PropsLifeCycleTest : public ::testing::Test, protected PropsTestWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(Problems().empty()) << Problems().front();
        PreloadTemplates();
    }
    // The pickups still shown tell their creator when they go: before the notices this fixture keeps.
    void TearDown() override { m_Entities.Shutdown(); }

    int Add(BuffType buffType, FoodBirthType birthType, int buffId, engine::Vector3 pos, bool skipScale = true,
            float scale = 1.0f) {
        return PropsMgr::Instance().AddProps(
            buffId, birthType, buffType, pos, [this](int id, bool removeData) { m_Notices.emplace_back(id, removeData); },
            scale, 1, skipScale);
    }
    // A circle food far out of view, at full size at once.
    int AddFood(engine::Vector3 pos = {5000.0f, 0.0f, 0.0f}) {
        return Add(BuffType::Food, FoodBirthType::FromMap, 1, pos);
    }
public:
    const Notices& Told() const { return m_Notices; }

protected:
    static PropsEntity* Pickup(int id) { return PropsMgr::Instance().GetPropsEntity(id); }
    static bool ColliderOn(const PropsEntity& pickup) { return pickup.Collider() && pickup.Collider()->Enabled(); }
    static float ScaleOf(const PropsEntity& pickup) { return pickup.transform().LocalScale().x; }
    static const engine::SpriteRenderer* Icon(const PropsEntity& pickup) {
        const engine::Transform* icon = pickup.transform().Find("Icon");
        return icon ? icon->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    // Type ids of the entities attached to the pickup, in attach order.
    std::vector<int> DecorationTypes(int id) const {
        std::vector<int> types;
        for (const appfw::EntityLogic* child : m_Entities.GetChildEntities(id))
            types.push_back(static_cast<const PropsEffectEntity&>(*child).GetEntityData()->TypeId());
        return types;
    }

    Notices m_Notices;
};

TEST_F(PropsLifeCycleTest, AShownPickupIsIndexedByIdAndByItsSceneObjectAtARandomDepth) {
    const int first = AddFood({100.0f, 50.0f, 5.0f});
    const int second = AddFood();
    const int third = AddFood();
    ASSERT_LT(first, 0);
    PropsEntity* pickup = Pickup(first);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(ContactOwners::Find<ContactKind::Pickup>(*pickup->Collider()), pickup);

    const engine::Vector3 position = pickup->transform().Position();
    EXPECT_FLOAT_EQ(position.x, 100.0f);
    EXPECT_FLOAT_EQ(position.y, 50.0f);
    EXPECT_GE(position.z, 0.0f);
    EXPECT_LE(position.z, 1.0f);
    EXPECT_TRUE(pickup->gameObject().CompareTag("Food"));
    EXPECT_EQ(pickup->Collider()->Size(), engine::Vector2(100.0f, 100.0f));
    ASSERT_NE(Icon(*pickup), nullptr);
    EXPECT_EQ(Icon(*pickup)->SortingLayerName(), "Food");
    EXPECT_EQ(Icon(*pickup)->SortingOrder(), 10);
    // The food's picture arrives with its atlas.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Icon(*pickup)->GetSprite().IsEmpty() && std::chrono::steady_clock::now() < deadline) Frames(1);
    EXPECT_FALSE(Icon(*pickup)->GetSprite().IsEmpty());

    // The summary's visit: every pickup in id order (new serial ids count down).
    std::vector<int> visited;
    for (const auto& [id, entity] : PropsMgr::Instance().Props()) {
        visited.push_back(id);
        EXPECT_EQ(entity->mPropsData->BuffID, 1);
    }
    EXPECT_EQ(visited, (std::vector<int>{third, second, first}));
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

// Every way a pickup ends, with what its creator hears and what is left of it.
struct EndCase {
    const char* Name;
    std::function<void(PropsLifeCycleTest&, int id)> End;
    bool Told;         // the creator hears of it
    bool RemoveData;   // ... with this flag
    bool StillShown;
    bool StillIndexed;
};

class PropsEndTest : public PropsLifeCycleTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PropsEndTest, TellsTheCreatorAtMostOnceAndLeavesTheIndexesConsistent) {
    const EndCase& c = GetParam();
    const int id = AddFood();
    const engine::Ref<PropsEntity> pickup = Pickup(id);
    c.End(*this, id);
    RunSeconds(1.0f);

    const Notices expected = c.Told ? Notices{{id, c.RemoveData}} : Notices{};
    EXPECT_EQ(m_Notices, expected);
    EXPECT_EQ(m_Entities.HasEntity(id), c.StillShown);
    EXPECT_EQ(Pickup(id) != nullptr, c.StillIndexed);
    EXPECT_EQ(PropsMgr::Instance().Props().empty(), !c.StillIndexed);
    // A contact leads to the pickup exactly while it is indexed.
    const PropsEntity* left = pickup.Get();
    EXPECT_EQ(left && ContactOwners::Find<ContactKind::Pickup>(*left->Collider()) == left, c.StillIndexed);
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

const EndCase kEndCases[] = {
    {"Eaten",
     [](PropsLifeCycleTest& test, int id) {
         PropsEntity& pickup = *PropsMgr::Instance().GetPropsEntity(id);
         pickup.EatDead({5100.0f, 0.0f, 0.0f});
         EXPECT_EQ(test.Told(), (Notices{{id, true}}));  // at once, so a food circle may refill meanwhile
         EXPECT_TRUE(pickup.IsDead());
         EXPECT_FALSE(pickup.Collider()->Enabled());
         pickup.EatDead({0.0f, 0.0f, 0.0f});  // a second finder touching it changes nothing
     },
     true, true, false, false},
    {"HiddenByItsCreator", [](PropsLifeCycleTest&, int id) { PropsMgr::Instance().HidePropsEntity(id, nullptr); },
     true, false, false, false},
    {"HideOfAnUnknownId", [](PropsLifeCycleTest&, int id) { PropsMgr::Instance().HidePropsEntity(id - 1000, nullptr); },
     false, false, true, true},
    {"ForgottenByTheCleanUp", [](PropsLifeCycleTest&, int) { PropsMgr::Instance().CleanmPropsDic(); }, false, false,
     true, false},
};
INSTANTIATE_TEST_SUITE_P(Ways, PropsEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropsLifeCycleTest, AnEatenPickupFliesToTheFixedPointAndIsHiddenWhenItArrives) {
    const int id = AddFood();
    PropsEntity& pickup = *Pickup(id);
    pickup.EatDead({5100.0f, 40.0f, 0.0f});
    RunSeconds(0.2f);
    ASSERT_TRUE(m_Entities.HasEntity(id));  // still on its way, shrinking toward half size
    EXPECT_LT(ScaleOf(pickup), 1.0f);
    EXPECT_GT(pickup.transform().Position().x, 5000.0f);
    RunSeconds(0.15f);
    EXPECT_FALSE(m_Entities.HasEntity(id));
}

struct AppearCase {
    const char* Name;
    engine::Vector3 Position;
    bool SkipScale;
    bool GrowsIn;
};

class PropsAppearTest : public PropsLifeCycleTest, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(PropsAppearTest, OnlyAPickupShownInViewGrowsInAndCannotBeEatenMeanwhile) {
    const AppearCase& c = GetParam();
    const int id = Add(BuffType::Food, FoodBirthType::FromMap, 1, c.Position, c.SkipScale, 2.0f);
    PropsEntity& pickup = *Pickup(id);
    EXPECT_EQ(ColliderOn(pickup), !c.GrowsIn);
    EXPECT_FLOAT_EQ(ScaleOf(pickup), c.GrowsIn ? 0.0f : 2.0f);
    RunSeconds(0.4f);
    EXPECT_EQ(ColliderOn(pickup), !c.GrowsIn);
    RunSeconds(0.15f);
    EXPECT_TRUE(ColliderOn(pickup));
    EXPECT_FLOAT_EQ(ScaleOf(pickup), 2.0f);
}

// The view reaches 800 units across and 450 up; a pickup of scale 2 counts 240 units wider.
const AppearCase kAppearCases[] = {
    {"InView", {0.0f, 0.0f, 0.0f}, false, true},
    {"InViewThroughItsSize", {1000.0f, 0.0f, 0.0f}, false, true},
    {"OutOfView", {1100.0f, 0.0f, 0.0f}, false, false},
    {"InViewSkippingTheGrowth", {0.0f, 0.0f, 0.0f}, true, false},
};
INSTANTIATE_TEST_SUITE_P(Places, PropsAppearTest, ::testing::ValuesIn(kAppearCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LifetimeCase {
    const char* Name;
    GameMode Mode;
    float Lifetime;  // s
};

class PropsLifetimeTest : public PropsLifeCycleTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(PropsLifetimeTest, ADroppedFoodShrinksOverItsLastHalfSecondAndIsHidden) {
    const LifetimeCase& c = GetParam();
    GameService::Instance().SetCurrentMode(c.Mode);
    const int id = Add(BuffType::Food, FoodBirthType::FromPlayer, 1, {5000.0f, 0.0f, 0.0f});
    PropsEntity& pickup = *Pickup(id);
    EXPECT_EQ(DecorationTypes(id), std::vector<int>{PropEffectData::DropRingTypeId});

    RunSeconds(c.Lifetime - 0.55f);
    EXPECT_FLOAT_EQ(ScaleOf(pickup), 1.0f);
    RunSeconds(0.3f);
    EXPECT_NEAR(ScaleOf(pickup), 0.5f, 0.1f);
    RunSeconds(0.3f);
    EXPECT_FALSE(m_Entities.HasEntity(id));
    EXPECT_EQ(Pickup(id), nullptr);
    EXPECT_EQ(m_Notices, (Notices{{id, false}}));
    EXPECT_EQ(m_Entities.EntityCount(), 0);  // the ring went with it
}

TEST_P(PropsLifetimeTest, ADroppedFoodEatenWhileItShrinksIsHiddenOnceByItsFlight) {
    const LifetimeCase& c = GetParam();
    GameService::Instance().SetCurrentMode(c.Mode);
    const int id = Add(BuffType::Food, FoodBirthType::FromPlayer, 1, {5000.0f, 0.0f, 0.0f});
    RunSeconds(c.Lifetime - 0.2f);
    Pickup(id)->EatDead({5000.0f, 100.0f, 0.0f});
    RunSeconds(0.25f);
    ASSERT_TRUE(m_Entities.HasEntity(id));  // the end of its lifetime leaves the flight alone
    RunSeconds(0.1f);
    EXPECT_FALSE(m_Entities.HasEntity(id));
    EXPECT_EQ(m_Notices, (Notices{{id, true}}));
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

const LifetimeCase kLifetimeCases[] = {
    {"Survival", GameMode::Survival, 10.0f},
    {"Endless", GameMode::Endless, 20.0f},
};
INSTANTIATE_TEST_SUITE_P(Modes, PropsLifetimeTest, ::testing::ValuesIn(kLifetimeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SkillCase {
    const char* Name;
    int BuffId;
    FoodBirthType BirthType;
    float IconScale;
    std::vector<int> Decorations;
    std::vector<std::string> MarksWhileShown;  // with "{id}" for the pickup's id
};

class PropsSkillTest : public PropsLifeCycleTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(PropsSkillTest, ShowsItsIconDecorationsAndMiniMapMark) {
    const SkillCase& c = GetParam();
    const int id = Add(BuffType::Skill, c.BirthType, c.BuffId, {5000.0f, 0.0f, 0.0f});
    PropsEntity& pickup = *Pickup(id);
    Frames(1);
    EXPECT_FLOAT_EQ(Icon(pickup)->transform().LocalScale().x, c.IconScale);
    EXPECT_EQ(Icon(pickup)->SortingLayerName(), "Prop");
    EXPECT_EQ(Icon(pickup)->SortingOrder(), 12);
    EXPECT_EQ(pickup.Collider()->Size(), engine::Vector2(120.0f, 120.0f));
    EXPECT_EQ(DecorationTypes(id), c.Decorations);
    for (const appfw::EntityLogic* decoration : m_Entities.GetChildEntities(id)) {
        const bool glow = static_cast<const PropsEffectEntity&>(*decoration).GetEntityData()->TypeId() ==
                          PropEffectData::BuffGlowTypeId;
        EXPECT_FLOAT_EQ(decoration->transform().LocalScale().x, glow ? 160.0f : 120.0f);
        EXPECT_EQ(decoration->transform().LocalPosition(), engine::Vector3::Zero());
    }

    PropsMgr::Instance().HidePropsEntity(id, nullptr);
    Frames(1);
    std::vector<std::string> expected;
    for (const std::string& mark : c.MarksWhileShown) expected.push_back(mark + " " + std::to_string(id));
    EXPECT_EQ(Marks(), expected);
    EXPECT_EQ(m_Entities.EntityCount(), 0);
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

const SkillCase kSkillCases[] = {
    {"MapBuff", 1, FoodBirthType::FromMap, 40.0f, {PropEffectData::BuffGlowTypeId}, {}},
    {"DroppedCoin", 7, FoodBirthType::FromPlayer, 120.0f, {PropEffectData::DropRingTypeId}, {"AddMark", "RemoveMark"}},
    {"DroppedBuff", 4, FoodBirthType::FromPlayer, 40.0f,
     {PropEffectData::BuffGlowTypeId, PropEffectData::DropRingTypeId}, {"AddMark", "RemoveMark"}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, PropsSkillTest, ::testing::ValuesIn(kSkillCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropsLifeCycleTest, ADecorationWhosePickupIsGoneHidesItselfWhenShown) {
    const int id = AddFood();
    PropsMgr::Instance().HidePropsEntity(id, nullptr);
    const int ring = EntityExtension::ShowPropEffectEntity(m_Entities, PropEffectData::Create(id, PropEffectData::DropRingTypeId));
    ASSERT_NE(ring, 0);
    EXPECT_FALSE(m_Entities.HasEntity(ring));
    EXPECT_EQ(m_Entities.EntityCount(), 0);
}

// Drift is game-time motion: 600 units a second along its direction, whatever the frame rate, and
// none while the game is paused.
TEST_F(PropsLifeCycleTest, TheDriftingBuffMovesByGameTimeNotByFrames) {
    const int id = Add(BuffType::Skill, FoodBirthType::FromMap, PropsEntity::DriftingPropId, {5000.0f, 0.0f, 0.0f});
    PropsEntity& pickup = *Pickup(id);
    ASSERT_TRUE(pickup.mStartMove);
    const engine::Vector3 start = pickup.transform().Position();
    const float speed = 600.0f * std::hypot(pickup.mDir.x, pickup.mDir.y);
    engine::Time::SetTimeScale(0.5f);
    Frames(60);  // one real second, half a second of game time
    const engine::Vector3 moved = pickup.transform().Position() - start;
    EXPECT_NEAR(std::hypot(moved.x, moved.y), speed * 0.5f, 1.0f);
    EXPECT_TRUE(m_Log.HasError({"no power-up row 8"}));  // the shipped table has no drifting buff
}

// A pickup hidden while its template still loads never appears: the load is cancelled, so nothing
// shows up later that no creator knows of and no lifetime ends.
TEST(PropsLoadingTest, APickupHiddenWhileLoadingNeverAppears) {
    PropsTestWorld world;  // templates not preloaded: the show waits for the read
    ASSERT_TRUE(world.Problems().empty());
    Notices notices;
    const int id = PropsMgr::Instance().AddProps(
        1, FoodBirthType::FromPlayer, BuffType::Food, {0.0f, 0.0f, 0.0f},
        [&notices](int entityId, bool removeData) { notices.emplace_back(entityId, removeData); }, 1.0f, 1, false);
    ASSERT_TRUE(world.m_Entities.IsLoadingEntity(id));
    PropsMgr::Instance().HidePropsEntity(id, nullptr);
    EXPECT_FALSE(world.m_Entities.IsLoadingEntity(id));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (world.m_Assets.LoadingCount() > 0 && std::chrono::steady_clock::now() < deadline) world.Frames(1);
    world.Frames(2);
    EXPECT_FALSE(world.m_Entities.HasEntity(id));
    EXPECT_EQ(world.m_Entities.EntityCount(), 0);
    EXPECT_EQ(PropsMgr::Instance().GetPropsEntity(id), nullptr);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace qk::main
