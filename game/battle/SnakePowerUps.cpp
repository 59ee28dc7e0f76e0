// A snake's power-ups: their one-shot timers, and what each does to the snake at its start and undoes
// at its end (speed, turn speed, score multiplier, magnet reach, invincibility).
#include "game/battle/SnakePowerUps.h"

#include <utility>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/PropIds.h"
#include "game/battle/SnakeData.h"
#include "runtime/engine/physics/CircleCollider2D.h"

namespace qk::main {
namespace {

// Runs timed power-ups on a snake and keeps their effects paired with their timers. Restart ends a
// running effect, applies it again and stores a new timer; when that fires, it drops its entry and
// calls the snake's EndPropEffect. StartEffect and EndEffect change the snake's speeds, finder
// radius, material and head effects. Map entries circulate: Forget and Stop move them to the spare
// list and Remember takes them back, so changes to the map should go through these methods.
engine::CircleCollider2D* FoodFinder(SnakeData* parts) {
    return parts ? parts->FoodFinderCollider.Get() : nullptr;
}

}  // namespace

bool SnakePowerUps::HasBuff(int buffId) const {
    const auto found = m_PropTimerDic.find(buffId);
    // The entry alone is not enough: the timer service must exist and report the handle as
    // running.
    return found != m_PropTimerDic.end() && GameEntryBase::Timer && GameEntryBase::Timer->IsRunning(found->second);
}

void SnakePowerUps::ShowInvincibleAnim(BaseCharacterEntity& snake, bool state) {
    m_Invincible = state;
    SnakeNamedParts::Show(snake.m_Named.EffInvincible, state);
}

void SnakePowerUps::Restart(BaseCharacterEntity& snake, int propID, float seconds) {
    if (const auto running = m_PropTimerDic.find(propID); running != m_PropTimerDic.end()) {
        // Copied before Forget, which takes the entry out of the map and makes the iterator
        // unusable.
        const timer::TimerHandle handle = running->second;
        Forget(running);
        // The old effect is undone before it is applied again, or additive bonuses would pile up:
        // with a turn bonus of 2 on a speed of 5, the speed goes 7, 5, 7 and not 7, 9. A false
        // answer from Cancel skips the end action.
        if (BattleTimers::Cancel(handle)) snake.EndPropEffect(propID);
    }
    snake.StartPropEffect(propID);
    const engine::Ref<BaseCharacterEntity> self = snake;
    const int serial = snake.m_LifeSerial;
    const timer::TimerHandle ending = BattleTimers::Once(seconds, [self, serial, propID] {
        BaseCharacterEntity* alive = self.Get();
        if (!alive || alive->m_LifeSerial != serial) return;
        // The entry goes first, so during the end action the map no longer lists this power-up.
        alive->m_PowerUps.Forget(propID);
        alive->EndPropEffect(propID);
    });
    Remember(propID, ending);
}

void SnakePowerUps::Cancel(int propID) {
    if (const auto running = m_PropTimerDic.find(propID); running != m_PropTimerDic.end()) {
        BattleTimers::Cancel(running->second);
        Forget(running);
    }
}

void SnakePowerUps::Stop(BaseCharacterEntity& snake, bool runEndActions) {
    // Taken out first: an end action may start nothing, but must never see a half-cleared map.
    std::map<int, timer::TimerHandle> timers = std::exchange(m_PropTimerDic, {});
    // Cancel runs for each handle whatever runEndActions says, because it stands first in the
    // condition.
    for (const auto& [propID, handle] : timers)
        if (BattleTimers::Cancel(handle) && runEndActions) snake.EndPropEffect(propID);
    std::vector<TimerNode>& spare = m_SpareTimerNodes.nodes;
    while (!timers.empty()) spare.push_back(timers.extract(timers.begin()));
    // A snake's first stop (its first show) makes a spare entry for every power-up at once, so that
    // no pickup of a later life in play makes one.
    constexpr std::size_t kPowerUps = PropIds::Coin;  // the ids run from 1 to Coin
    // Room for the full set up front, so later Forget calls don't grow the vector while it holds
    // no more than that.
    spare.reserve(kPowerUps);
    // Key 0 and the empty handle are placeholders that Remember overwrites; timers is empty before
    // each emplace, so the repeated key never collides.
    while (spare.size() < kPowerUps) {
        timers.emplace(0, timer::TimerHandle{});
        spare.push_back(timers.extract(timers.begin()));
    }
}

void SnakePowerUps::Remember(int propID, timer::TimerHandle handle) {
    if (const auto running = m_PropTimerDic.find(propID); running != m_PropTimerDic.end()) {
        running->second = handle;
        return;
    }
    if (m_SpareTimerNodes.nodes.empty()) {
        m_PropTimerDic.emplace(propID, handle);
        return;
    }
    TimerNode node = std::move(m_SpareTimerNodes.nodes.back());
    m_SpareTimerNodes.nodes.pop_back();
    // An extracted node lets its key be changed, which an entry inside the map doesn't allow.
    node.key() = propID;
    node.mapped() = handle;
    m_PropTimerDic.insert(std::move(node));
}

void SnakePowerUps::Forget(std::map<int, timer::TimerHandle>::iterator running) {
    m_SpareTimerNodes.nodes.push_back(m_PropTimerDic.extract(running));
}

void SnakePowerUps::Forget(int propID) {
    if (const auto running = m_PropTimerDic.find(propID); running != m_PropTimerDic.end()) Forget(running);
}

void SnakePowerUps::StartEffect(BaseCharacterEntity& snake, int propID) {
    const BattleTuning& tuning = BattleTuning::Instance();
    engine::CircleCollider2D* finder = FoodFinder(snake.m_Parts.Get());
    switch (propID) {
        case PropIds::Speed: snake.MoveSpeed += tuning.PropOfSpeedUp; break;
        case PropIds::MultiScore:
            m_MultiScore = true;
            SnakeNamedParts::Show(snake.m_Named.EffX5, true);
            break;
        case PropIds::Magnet:
            // Adds to the current radius, while EndEffect sets the fixed PropOfCiTieMin, so other
            // changes to the radius don't outlast the magnet.
            if (finder) finder->SetRadius(finder->Radius() + tuning.PropOfCiTie);
            SnakeNamedParts::Show(snake.m_Named.EffMagnet, true);
            break;
        case PropIds::Invincible:
            snake.m_Looks.value = tuning.Transparency;
            snake.m_Looks.ApplyMaterialValues(snake);
            ShowInvincibleAnim(snake, true);
            break;
        case PropIds::Turn: snake.TurnSpeed += tuning.PropOfTurnSpeedUp; break;
        default: break;
    }
}

void SnakePowerUps::EndEffect(BaseCharacterEntity& snake, int propID) {
    const BattleTuning& tuning = BattleTuning::Instance();
    engine::CircleCollider2D* finder = FoodFinder(snake.m_Parts.Get());
    switch (propID) {
        // Set back to the base instead of subtracting the bonus, so whatever else was added to
        // MoveSpeed goes too.
        case PropIds::Speed: snake.MoveSpeed = snake.BaseMoveSpeed(); break;
        case PropIds::MultiScore:
            m_MultiScore = false;
            SnakeNamedParts::Show(snake.m_Named.EffX5, false);
            break;
        case PropIds::Magnet:
            SnakeNamedParts::Show(snake.m_Named.EffMagnet, false);
            if (finder) finder->SetRadius(tuning.PropOfCiTieMin);
            break;
        case PropIds::Invincible:
            if (!snake.isSpeedUpMode) snake.m_Looks.ApplyMaterialValues(snake);
            ShowInvincibleAnim(snake, false);
            break;
        case PropIds::Turn: snake.TurnSpeed -= tuning.PropOfTurnSpeedUp; break;
        default: break;
    }
}

void SnakePowerUps::Reset() {
    m_MultiScore = false;
    m_Invincible = false;
}

// Hides the effects without touching the timers, and leaves the score multiplier flag to Reset.
void SnakePowerUps::Release(BaseCharacterEntity& snake) {
    for (const engine::Ref<engine::GameObject>* effect :
         {&snake.m_Named.EffInvincible, &snake.m_Named.EffX5, &snake.m_Named.EffMagnet})
        SnakeNamedParts::Show(*effect, false);
    m_Invincible = false;
}

}  // namespace qk::main
