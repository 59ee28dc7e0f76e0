// The reactions beside the head: which one shows after a kill and after a death, where, for how
// long, that a snake shown again from the pool starts without the last life's reactions, and that the
// loading screen's atlas requests leave the first reaction nothing to load.
#include <gtest/gtest.h>

#include "game/battle/AIEntity.h"
#include "game/battle/BattleAtlases.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "runtime/engine/render/SpriteRenderer.h"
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

// A snake's first reaction of the battle: textures the asset system made meanwhile, and whether its
// sprite was there in the frame it showed.
struct FirstReaction {
    int texturesMade;
    bool shownAtOnce;
};

class SnakeReactionAtlas : public SnakeReaction {
protected:
    FirstReaction KillReaction() {
        m_Assets.SettleLoads();
        Frames(2);
        const int before = m_Assets.TexturesMade();
        AIEntity* snake = ShowSnake<AIEntity>(0, 2);
        EXPECT_NE(snake, nullptr);
        if (!snake) return {};
        snake->AddKillCount();
        Frames(1);
        const auto* shown = Part(*snake, "ReactionLeft").GetComponent<engine::SpriteRenderer>();
        const bool atOnce = shown && shown->Enabled() && !shown->GetSprite().IsEmpty();
        m_Assets.SettleLoads();
        Frames(2);
        return {m_Assets.TexturesMade() - before, atOnce};
    }
};

TEST_F(SnakeReactionAtlas, WithoutTheLoadingScreensRequestsTheBattleLoadsIt) {
    const FirstReaction first = KillReaction();
    EXPECT_GE(first.texturesMade, 1) << "the reaction group's atlas at least";
    EXPECT_FALSE(first.shownAtOnce);
}

TEST_F(SnakeReactionAtlas, AtlasesAskedForOnTheLoadingScreenLeaveTheBattleNothingToLoad) {
    RequestBattleAtlases();
    EXPECT_GT(m_Assets.LoadingCount(), 0);
    const FirstReaction first = KillReaction();
    EXPECT_EQ(first.texturesMade, 0);
    EXPECT_TRUE(first.shownAtOnce);
}

}  // namespace
}  // namespace qk::main::testing
