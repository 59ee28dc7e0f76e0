// What a snake's power-ups hold: the one-shot timer of each running power-up, by prop id, and the
// states they switch (score multiplier, invincibility), with what each does at its start and end.
#pragma once

#include <map>
#include <vector>

#include "runtime/timer/TimerHandle.h"

namespace qk::main {

class BaseCharacterEntity;

// Owned by its snake, which passes itself to every operation. The timers run on the battle's timer
// group and reach the snake through a checked handle plus its life serial, so a timer of an earlier
// life never acts on a snake shown again from the pool. Main thread only.
class SnakePowerUps {
public:
    std::map<int, timer::TimerHandle> m_PropTimerDic;  // prop id -> the timer that ends it
    bool m_MultiScore = false;

    // A timer for that prop id exists and has not run out.
    bool HasBuff(int buffId) const;
    bool Invincible() const { return m_Invincible; }
    void ShowInvincibleAnim(BaseCharacterEntity& snake, bool state);

    // Ends a running power-up of that id at once ("complete now"), applies it again (the snake's
    // StartPropEffect) and starts its timer of `seconds` in full.
    void Restart(BaseCharacterEntity& snake, int propID, float seconds);
    // The running timer of that id goes without its end action.
    void Cancel(int propID);
    // Cancels every timer; their end actions (the snake's EndPropEffect) run only when runEndActions.
    void Stop(BaseCharacterEntity& snake, bool runEndActions);

    // The base parts of StartPropEffect and EndPropEffect.
    void StartEffect(BaseCharacterEntity& snake, int propID);
    void EndEffect(BaseCharacterEntity& snake, int propID);

    // A new life: no multiplier, not invincible.
    void Reset();
    // At hide: the effects on the head go, invincibility with them.
    void Release(BaseCharacterEntity& snake);

private:
    using TimerNode = std::map<int, timer::TimerHandle>::node_type;

    // The map's entries come from nodes kept from earlier timers, so that a power-up taken in play (a
    // pooled snake's first pickup of a life) allocates nothing once the snake has had as many at once.
    void Remember(int propID, timer::TimerHandle handle);
    void Forget(std::map<int, timer::TimerHandle>::iterator running);
    void Forget(int propID);

    // Storage only: a copy of the snake (a template's clone) starts with none.
    struct SpareTimerNodes {
        std::vector<TimerNode> nodes;
        SpareTimerNodes() = default;
        SpareTimerNodes(const SpareTimerNodes&) {}
        SpareTimerNodes& operator=(const SpareTimerNodes&) { return *this; }
    };

    bool m_Invincible = false;
    SpareTimerNodes m_SpareTimerNodes;
};

}  // namespace qk::main
