// Who dies and who is credited when snakes touch: one table of head-on and head-into-body contacts, each
// row run with either side's trigger reporting first, so that no outcome depends on the callback order.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle/AIEntity.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/data/ConstantNotification.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

// A snake that is neither the player's nor a computer's, as the home screen and the showcase show.
class ShowcaseSnake : public engine::Behaviour<ShowcaseSnake, BaseCharacterEntity> {};

// Picks the component that Make adds to the snake object; Home stands for ShowcaseSnake, which is
// a BaseCharacterEntity but neither a PlayerEntity nor an AIEntity.
enum class Kind { Player, AI, Home };
enum class Touch {
    HeadOn,     // the two heads meet
    HeadIntoB,  // a's head runs into b's body
    OwnBody,    // a's head runs into its own body (b takes no part)
};

// One snake as it stands just before the contact. The two flags come last and default to false, so
// a row names them only when it needs them.
struct Side {
    Kind kind;
    int id;
    float score;
    int team;
    bool invincible = false;
    bool dead = false;
};

// One row of the table: two snakes, how they touch, and the state expected after both callbacks
// have run.
struct ContactCase {
    const char* name;
    Side a, b;
    Touch touch;
    // Compared with IsDead() at the end, so a snake that was dead before the contact also counts:
    // ADeadSnakeTakesNoPart expects aDies true with no kill on either side.
    bool aDies, bDies;
    int aKills, bKills;
};

constexpr int P = -1;  // the player's entity id
// Later snakes have smaller ids.
const ContactCase kContacts[] = {
    {"HigherScoreWinsHeadOn", {Kind::AI, -2, 500, 2}, {Kind::AI, -3, 300, 3}, Touch::HeadOn, false, true, 1, 0},
    {"LowerScoreLosesHeadOn", {Kind::AI, -2, 300, 2}, {Kind::AI, -3, 500, 3}, Touch::HeadOn, true, false, 0, 1},
    {"EqualScoresTheLaterDies", {Kind::AI, -2, 400, 2}, {Kind::AI, -3, 400, 3}, Touch::HeadOn, false, true, 1, 0},
    {"EqualScoresTheLaterDiesFromItsSide", {Kind::AI, -5, 400, 2}, {Kind::AI, -4, 400, 3}, Touch::HeadOn, true, false, 0, 1},
    {"PlayerWinsHeadOnWhateverTheScores", {Kind::Player, P, 10, 1}, {Kind::AI, -3, 90000, 3}, Touch::HeadOn, false, true, 1, 0},
    {"InvincibleHeadsPassHeadOn", {Kind::AI, -2, 500, 2, true}, {Kind::AI, -3, 300, 3}, Touch::HeadOn, false, false, 0, 0},
    {"ADeadSnakeTakesNoPart", {Kind::AI, -2, 500, 2, false, true}, {Kind::AI, -3, 300, 3}, Touch::HeadOn, true, false, 0, 0},
    {"TeamMatesNeverFightHeadOn", {Kind::AI, -2, 500, 2}, {Kind::AI, -3, 300, 2}, Touch::HeadOn, false, false, 0, 0},
    {"HomeSnakesNeverFight", {Kind::Home, -2, 500, 2}, {Kind::AI, -3, 300, 3}, Touch::HeadOn, false, false, 0, 0},
    {"HomeSnakeAndPlayerNeverFight", {Kind::Player, P, 500, 1}, {Kind::Home, -3, 300, 3}, Touch::HeadOn, false, false, 0, 0},
    {"AIHeadIntoPlayerBody", {Kind::AI, -2, 90000, 2}, {Kind::Player, P, 10, 1}, Touch::HeadIntoB, true, false, 0, 1},
    {"PlayerHeadIntoAIBody", {Kind::Player, P, 90000, 1}, {Kind::AI, -3, 10, 3}, Touch::HeadIntoB, true, false, 0, 1},
    {"AIHeadIntoAIBody", {Kind::AI, -2, 500, 2}, {Kind::AI, -3, 300, 3}, Touch::HeadIntoB, true, false, 0, 1},
    {"InvincibleHeadPassesThroughABody", {Kind::AI, -2, 500, 2, true}, {Kind::AI, -3, 300, 3}, Touch::HeadIntoB, false, false, 0, 0},
    {"AnInvincibleBodyKillsNobody", {Kind::AI, -2, 500, 2}, {Kind::AI, -3, 300, 3, true}, Touch::HeadIntoB, false, false, 0, 0},
    {"TeamMateBodyIsHarmless", {Kind::AI, -2, 500, 4}, {Kind::AI, -3, 300, 4}, Touch::HeadIntoB, false, false, 0, 0},
    {"OwnBodyIsHarmless", {Kind::AI, -2, 500, 2}, {Kind::AI, -3, 300, 3}, Touch::OwnBody, false, false, 0, 0},
};

class SnakeContact : public SnakeWorld, public ::testing::WithParamInterface<ContactCase> {
protected:
    void SetUp() override {
        SnakeWorld::SetUp();
        m_Events.Subscribe(Constant::Notification::EventId_MiniMap, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            const auto& notice = static_cast<const QKEventArgs&>(e);
            // Other notices can share this event id, so the type is checked before the payload is
            // read. The any_cast needs the payload to hold exactly an int and throws otherwise.
            if (notice.EventType == Constant::Notification::AddKillMark) m_KillMarks.push_back(std::any_cast<int>(notice.UserData));
        });
    }

    // Builds a snake by hand in the order the entity expects: component, OnInit, then OnShow with
    // the payload. Id and team travel in the roster, while the score is written straight to the
    // field afterwards, without going through AddScore.
    BaseCharacterEntity& Make(const Side& side) {
        engine::GameObject& object = InstantiateSnake();
        BaseCharacterEntity* snake = nullptr;
        switch (side.kind) {
            case Kind::Player: snake = &object.AddComponent<PlayerEntity>(); break;
            case Kind::AI: snake = &object.AddComponent<AIEntity>(); break;
            case Kind::Home: snake = &object.AddComponent<ShowcaseSnake>(); break;
        }
        auto roster = std::make_shared<FakeAIData>();
        roster->ID = side.id;
        roster->TeamType = side.team;
        snake->OnInit(nullptr);
        m_Payloads.push_back(SnakeEntityDataNew::Create(side.id, 3001, roster));
        snake->OnShow(m_Payloads.back());
        snake->m_Score = side.score;
        return *snake;
    }
    // Grows the body to its first touchable segment (every fourth one carries a trigger).
    void Grow(BaseCharacterEntity& snake) {
        // The cap of 8 frames ends the loop even if the body never grows, and the check below then
        // reports it. Only this snake is updated, so the other one gets no frames here.
        for (int frame = 0; frame < 8 && snake.Body().Count() < 4; ++frame) {
            engine::Time::BeginFrame(kStep);
            snake.OnUpdate(kStep, kStep);
        }
        ASSERT_GE(snake.Body().Count(), 4);
    }
    static engine::CircleCollider2D& HeadCollider(const BaseCharacterEntity& snake) {
        return *snake.GetComponent<SnakeData>()->HeadCollider;
    }
    // The trigger is looked up from the head collider, so it has to sit beside that collider.
    static SnakeHeadColliderTrigger& HeadTrigger(const BaseCharacterEntity& snake) {
        return *HeadCollider(snake).GetComponent<SnakeHeadColliderTrigger>();
    }

    std::vector<int> m_KillMarks;  // victims the player's kills marked on the mini map
};

// Both orders run in one world with the same ids, each on a fresh pair of snakes.
TEST_P(SnakeContact, EitherCallbackOrderGivesTheSameOutcome) {
    const ContactCase& c = GetParam();
    for (const bool headSideFirst : {true, false}) {
        SCOPED_TRACE(headSideFirst ? "a's side reports first" : "b's side reports first");
        BaseCharacterEntity& a = Make(c.a);
        BaseCharacterEntity& b = Make(c.b);
        // In the OwnBody row the segment belongs to a, while b is still made and must come out
        // untouched.
        BaseCharacterEntity& bodyOwner = c.touch == Touch::OwnBody ? a : b;
        if (c.touch != Touch::HeadOn) Grow(bodyOwner);
        // The player's snake shown in a running battle starts invincible.
        a.ShowInvincibleAnim(c.a.invincible);
        b.ShowInvincibleAnim(c.b.invincible);
        // Killed directly and before any callback, so no snake is credited with this death.
        if (c.a.dead) a.Dead();
        if (c.b.dead) b.Dead();

        // The two components told of one contact, in either order.
        engine::Component* first = nullptr;
        engine::Component* second = nullptr;
        engine::Collider2D* firstOther = nullptr;
        engine::Collider2D* secondOther = nullptr;
        // Head-on, each head's trigger is handed the other head's collider.
        if (c.touch == Touch::HeadOn) {
            first = &HeadTrigger(a), firstOther = &HeadCollider(b);
            second = &HeadTrigger(b), secondOther = &HeadCollider(a);
        } else {
            // Index 3 is the fourth segment, (3 + 1) % 4 == 0, the first one that carries a
            // collider. Grow must have reached it.
            SnakeBodyEntity& segment = *bodyOwner.Body().Segment(3);
            first = &HeadTrigger(a), firstOther = segment.Collider2D.Get();
            second = &segment, secondOther = &HeadCollider(a);
        }
        // Both pairs are swapped together, so each component is still told of the collider it
        // touched.
        if (!headSideFirst) {
            std::swap(first, second);
            std::swap(firstOther, secondOther);
        }
        // The callbacks are called directly, with no physics step. The second one meets whatever
        // the first has already changed: in HigherScoreWinsHeadOn, b is dead after one report, and
        // the other must neither kill a nor raise a's KillCount to 2.
        first->OnTriggerEnter2D(*firstOther);
        second->OnTriggerEnter2D(*secondOther);

        EXPECT_EQ(a.IsDead(), c.aDies);
        EXPECT_EQ(b.IsDead(), c.bDies);
        EXPECT_EQ(a.KillCount, c.aKills);
        EXPECT_EQ(b.KillCount, c.bKills);
        // The player's kill marks its victim on the mini map.
        m_KillMarks.clear();
        // Update delivers the queued notices to the handler from SetUp. Clearing the list
        // beforehand drops marks left from the earlier pass.
        m_Events.Update();
        const bool playerKilled = (c.a.kind == Kind::Player && c.aKills > 0) || (c.b.kind == Kind::Player && c.bKills > 0);
        // The victim is the side that is not the player: PlayerWinsHeadOnWhateverTheScores expects
        // {-3}, AIHeadIntoPlayerBody expects {-2}. Comparing whole lists also catches a doubled
        // mark, or any mark when the player killed nobody.
        EXPECT_EQ(m_KillMarks, playerKilled ? std::vector<int>{c.a.kind == Kind::Player ? b.EntityId() : a.EntityId()}
                                            : std::vector<int>{});
        // Hiding takes both snakes out of the battle and gives their segments back, so the next
        // pass can show the same ids again.
        for (BaseCharacterEntity* snake : {&a, &b}) snake->OnHide(false, nullptr);
    }
}

// Each row becomes a test of its own, named after its name field, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contacts, SnakeContact, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk::main::testing
