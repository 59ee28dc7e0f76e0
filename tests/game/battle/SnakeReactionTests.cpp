// The reactions beside the head: which one shows after a kill and after a death, where, for how
// long, and that a snake shown again from the pool starts without the last life's reactions.
#include <gtest/gtest.h>

#include "game/battle/AIEntity.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "tests/game/battle/DeathTestWorld.h"

namespace qk::main::testing {
namespace {

class SnakeReaction : public DeathWorld {
protected:
    void SetUp() override {
        DeathWorld::SetUp();
        LoadShippedRows<QKReactionGroupInfo>("QK.Main.QKReactionGroupInfo", "ReactionGroupInfo");
    }
    static engine::GameObject& Part(AIEntity& snake, const char* path) {
        return snake.transform().Find(path)->gameObject();
    }
};

TEST_F(SnakeReaction, EachReactionShowsBesideTheHeadForItsTime) {
    struct Case {
        const char* name;
        bool kill;           // a kill, else a death
        const char* shown;   // the reaction object that shows
        float sideX;         // its offset from the head, in units of 2 x M_Scale
        float endsAfter;     // s it shows
    };
    for (const Case& c : {Case{"kill", true, "ReactionLeft", -1.0f, 2.0f}, Case{"death", false, "Reaction", 1.0f, 2.5f}}) {
        SCOPED_TRACE(c.name);
        AIEntity* snake = ShowSnake<AIEntity>(0, 2);
        ASSERT_NE(snake, nullptr);
        const int id = snake->EntityId();
        MarkTime();
        if (c.kill) {
            snake->AddKillCount();
        } else {
            snake->Dead();
        }
        RunTo(1.0f);
        engine::GameObject& shown = Part(*snake, c.shown);
        EXPECT_TRUE(shown.ActiveSelf());
        const engine::Vector3 head = snake->GetSnakeHead()->transform().Position();
        const float reach = 2.0f * snake->M_Scale;
        EXPECT_NEAR(shown.transform().Position().x, head.x + c.sideX * reach, 1e-3f);
        EXPECT_NEAR(shown.transform().Position().y, head.y + reach, 1e-3f);
        EXPECT_GT(shown.transform().LocalScale().y, 0.0f) << "the pop has grown it";
        RunTo(c.endsAfter - 0.1f);
        EXPECT_TRUE(shown.ActiveSelf());
        RunTo(c.endsAfter + 0.1f);
        if (c.kill) {
            EXPECT_FALSE(shown.ActiveSelf());
            EXPECT_TRUE(m_Entities.HasEntity(id));
            m_Entities.HideEntity(id);
        } else {
            EXPECT_FALSE(m_Entities.HasEntity(id)) << "the dead snake hides when its reaction ends";
        }
        Frames(1);
    }
}

TEST_F(SnakeReaction, ASnakeShownAgainFromThePoolStartsWithoutReactions) {
    AIEntity* first = ShowSnake<AIEntity>(0, 2);
    ASSERT_NE(first, nullptr);
    first->AddKillCount();
    RunSeconds(0.5f);
    ASSERT_TRUE(Part(*first, "ReactionLeft").ActiveSelf());
    m_Entities.HideEntity(first->EntityId());
    Frames(1);
    AIEntity* again = ShowSnake<AIEntity>(0, 3);
    ASSERT_EQ(again, first) << "the hidden snake is the one the pool gives back";
    EXPECT_FALSE(Part(*again, "ReactionLeft").ActiveSelf());
    EXPECT_FALSE(Part(*again, "Reaction").ActiveSelf());
    again->AddKillCount();
    Frames(1);
    EXPECT_TRUE(Part(*again, "ReactionLeft").ActiveSelf()) << "the new life's kill shows its reaction";
}

}  // namespace
}  // namespace qk::main::testing
