// The contact rules between snakes.
#include "game/battle/SnakeContacts.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/AIEntity.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/ShowBottomHintEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main::SnakeContacts {
namespace {

// Turns a touch between two snakes into at most one death and one credited kill. Both kinds of
// contact pass CanFight first, then the loser's Dead runs before CreditKill. No state is kept
// here: a repeated report is stopped by the loser's own IsDead.
constexpr int KillHintTextId = 2119;

bool IsAI(const BaseCharacterEntity& snake) { return dynamic_cast<const AIEntity*>(&snake) != nullptr; }
bool IsPlayer(const BaseCharacterEntity& snake) { return dynamic_cast<const PlayerEntity*>(&snake) != nullptr; }

bool TakesPart(const BaseCharacterEntity& snake) { return !snake.IsDead() && !snake.Invincible(); }

// Both can kill and be killed by each other.
bool CanFight(const BaseCharacterEntity& a, const BaseCharacterEntity& b) {
    // The identity test keeps a snake's head from killing it on its own body.
    return &a != &b && TakesPart(a) && TakesPart(b) && a.GetTeamId() != b.GetTeamId();
}

}  // namespace

void HeadIntoBody(BaseCharacterEntity& bodyOwner, BaseCharacterEntity& headOwner) {
    if (!CanFight(bodyOwner, headOwner)) return;
    headOwner.Dead();
    CreditKill(bodyOwner, headOwner);
}

BaseCharacterEntity* HeadOnLoser(BaseCharacterEntity& a, BaseCharacterEntity& b) {
    if (!CanFight(a, b)) return nullptr;
    const bool aiA = IsAI(a);
    const bool aiB = IsAI(b);
    if (aiA && aiB) {
        // Scores 300 and 500: the snake with 300 dies. At equal scores with ids 12 and 15, 12
        // dies, whichever is passed as `a`.
        if (a.m_Score != b.m_Score) return a.m_Score < b.m_Score ? &a : &b;
        return a.EntityId() < b.EntityId() ? &a : &b;
    }
    if (aiA && IsPlayer(b)) return &a;
    if (aiB && IsPlayer(a)) return &b;
    return nullptr;
}

void HeadsMeet(BaseCharacterEntity& a, BaseCharacterEntity& b) {
    BaseCharacterEntity* loser = HeadOnLoser(a, b);
    if (!loser) return;
    BaseCharacterEntity& winner = loser == &a ? b : a;
    loser->Dead();
    CreditKill(winner, *loser);
}

void CreditKill(BaseCharacterEntity& killer, const BaseCharacterEntity& victim) {
    killer.AddKillCount();
    // Every killer's count has gone up by now; only the hint and the map mark are kept for the
    // player's snake. Without an event component the hint is skipped, but the mark is still
    // pushed.
    if (!IsPlayer(killer)) return;
    if (appfw::EventComponent* events = GameEntryBase::Event)
        events->Fire(&killer, ShowBottomHintEventArgs::Create(HintType::Kill, KillHintTextId));
    QKNotification::Push(&killer, Constant::Notification::EventId_MiniMap, Constant::Notification::AddKillMark,
                         victim.EntityId());
}

}  // namespace qk::main::SnakeContacts
