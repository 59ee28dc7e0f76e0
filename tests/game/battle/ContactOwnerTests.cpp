// Contacts whose owner went stale: a head, a body segment or a pickup touched after its owner was freed,
// given back to its pool or shown again finds nothing or the owner it has now, never the one it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/FoodFindColliderTrigger.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeTail.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "tests/game/battle/SnakeTestWorld.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {
namespace {

class ContactOwnerTest;

struct StaleCase {
    const char* name;
    ContactKind kind;  // of the touched collider: the head of m_Head, the segment, the pickup
    // Makes the touched collider's owner stale; answers the owner the contact must find now, or null.
    engine::Object* (*stale)(ContactOwnerTest&);
};

class ContactOwnerTest : public SnakeWorld, public ::testing::WithParamInterface<StaleCase> {
public:
    void SetUp() override {
        SnakeWorld::SetUp();
        if (HasFatalFailure()) return;
        m_Head = &Snake(-2);
        m_Body = &Snake(-3);
        m_Runner = &Snake(-6);  // shown first: a show takes segments from the pool
        for (int frame = 0; frame < 8 && m_Body->Body().Count() < 4; ++frame) RunFrames(*m_Body, 1);
        ASSERT_GE(m_Body->Body().Count(), 4);
        m_Segment = m_Body->Body().Segment(3);
        m_Pickup = &Pickup();
        m_Wall = &m_Scene.CreateGameObject("Wall").AddComponent<BorderEntity>();
    }
    void TearDown() override {
        for (BaseCharacterEntity* snake : m_Shown) snake->OnHide(false, nullptr);
        PropsMgr::Instance().CleanmPropsDic();
        SnakeWorld::TearDown();
    }

    // A computer snake on a team of its own (the id's), initialised and shown.
    AIEntity& Snake(int id) {
        AIEntity& snake = InstantiateSnake().AddComponent<AIEntity>();
        snake.OnInit(nullptr);
        ShowAgain(snake, id);
        return snake;
    }
    void ShowAgain(AIEntity& snake, int id) {
        auto roster = std::make_shared<FakeAIData>();
        roster->ID = id;
        roster->TeamType = -id;
        Show(snake, id, roster);
        snake.ShowInvincibleAnim(false);  // a snake shown in a running battle starts invincible
        m_Shown.push_back(&snake);
    }
    void Hide(BaseCharacterEntity& snake) {
        snake.OnHide(false, nullptr);
        m_Shown.erase(std::find(m_Shown.begin(), m_Shown.end(), &snake));
    }
    // A coin on a trigger of its own, registered under id 1.
    PropsEntity& Pickup() {
        engine::GameObject& object = m_Scene.CreateGameObject("Pickup");
        m_PickupCollider = &object.AddComponent<engine::BoxCollider2D>();
        m_PickupCollider->SetSize({20.0f, 20.0f});
        PropsEntity& pickup = object.AddComponent<PropsEntity>();
        Register(pickup, 1);
        return pickup;
    }
    void Register(PropsEntity& pickup, int id) {
        PropsData& data = *m_Data.emplace_back(std::make_unique<PropsData>());
        data.BuffType = BuffType::Coin;
        pickup.mPropsData = &data;
        PropsMgr::Instance().AddPropsEntity(id, pickup);
    }
    void Free(engine::Component& component) {
        engine::Destroy(component);
        m_Scene.RunEndOfFrame();
    }
    static engine::CircleCollider2D& HeadCollider(const BaseCharacterEntity& snake) {
        return *snake.GetComponent<SnakeData>()->HeadCollider;
    }

    AIEntity* m_Head = nullptr;  // whose head is touched
    AIEntity* m_Body = nullptr;  // whose fourth segment is touched
    AIEntity* m_Runner = nullptr;  // whose head runs into the segment
    engine::Ref<SnakeBodyEntity> m_Segment;
    PropsEntity* m_Pickup = nullptr;
    engine::BoxCollider2D* m_PickupCollider = nullptr;
    BorderEntity* m_Wall = nullptr;
    std::vector<BaseCharacterEntity*> m_Shown;  // hidden at the end
    std::vector<std::unique_ptr<PropsData>> m_Data;
};

const StaleCase kStaleCases[] = {
    {"AHeadWhoseSnakeWasFreed", ContactKind::SnakeHead,
     [](ContactOwnerTest& t) -> engine::Object* {
         t.Hide(*t.m_Head);
         t.Free(*t.m_Head);
         return nullptr;
     }},
    {"AHeadWhoseSnakeWasShownAgain", ContactKind::SnakeHead,
     [](ContactOwnerTest& t) -> engine::Object* {
         t.Hide(*t.m_Head);
         t.ShowAgain(*t.m_Head, -5);
         return t.m_Head;
     }},
    {"ASegmentBackInThePool", ContactKind::SnakeBody,
     [](ContactOwnerTest& t) -> engine::Object* {
         t.Hide(*t.m_Body);
         return nullptr;
     }},
    {"ASegmentLentToAnotherSnake", ContactKind::SnakeBody,
     [](ContactOwnerTest& t) -> engine::Object* {
         t.Hide(*t.m_Body);
         AIEntity& other = t.Snake(-4);
         t.m_Segment->InitSnakeBody(other.GetSnakeTail()->transform(), other, nullptr, {}, {}, 0);
         return &other;
     }},
    {"APickupHidden", ContactKind::Pickup,
     [](ContactOwnerTest& t) -> engine::Object* {
         PropsMgr::Instance().HidePropsEntity(1, t.m_Pickup);
         return nullptr;
     }},
    {"APickupShownAgain", ContactKind::Pickup,
     [](ContactOwnerTest& t) -> engine::Object* {
         PropsMgr::Instance().HidePropsEntity(1, t.m_Pickup);
         t.Register(*t.m_Pickup, 2);
         return t.m_Pickup;
     }},
    {"APickupWhoseLogicWasFreed", ContactKind::Pickup,
     [](ContactOwnerTest& t) -> engine::Object* {
         t.m_Pickup->mPropsData = nullptr;
         t.Free(*t.m_Pickup);
         return nullptr;
     }},
};

TEST_P(ContactOwnerTest, FindsNothingOrTheOwnerItHasNow) {
    const StaleCase& c = GetParam();
    engine::Collider2D* touched = m_PickupCollider;
    if (c.kind == ContactKind::SnakeHead) touched = &HeadCollider(*m_Head);
    if (c.kind == ContactKind::SnakeBody) touched = m_Segment->Collider2D.Get();
    ASSERT_NE(touched, nullptr);
    engine::Object* const now = c.stale(*this);

    if (c.kind == ContactKind::SnakeHead) {
        EXPECT_EQ(ContactOwners::Find<ContactKind::SnakeHead>(*touched), now);
        m_Wall->OnTriggerEnter2D(*touched);
        if (now) {
            EXPECT_TRUE(m_Head->IsDead());
        }
    } else if (c.kind == ContactKind::SnakeBody) {
        EXPECT_EQ(ContactOwners::Find<ContactKind::SnakeBody>(*touched), now);
        // Another snake's head runs into the segment: only a segment still lent kills it.
        m_Segment->OnTriggerEnter2D(HeadCollider(*m_Runner));
        EXPECT_EQ(m_Runner->IsDead(), now != nullptr);
        if (now) {
            EXPECT_EQ(static_cast<BaseCharacterEntity*>(now)->KillCount, 1);
        }
    } else {
        EXPECT_EQ(ContactOwners::Find<ContactKind::Pickup>(*touched), now);
        const int gold = m_Body->GetGoldNum();
        auto& finder = *m_Body->GetComponent<SnakeData>()->FoodFinderCollider->GetComponent<FoodFindColliderTrigger>();
        ::support::LogRecorder log;  // a pickup without its logic is reported
        finder.OnTriggerEnter2D(*touched);
        if (now) {
            EXPECT_TRUE(m_Pickup->IsDead());
        } else {
            EXPECT_EQ(m_Body->GetGoldNum(), gold);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stale, ContactOwnerTest, ::testing::ValuesIn(kStaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk::main::testing
