// What the battle's offers and dialogs share: the roster entry they act for, their decline sound, the
// game states they fire and their number texts.
#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "game/data/events/GameStateChangeEventArgs.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk::main {

struct FakeAIData;

namespace BattleOffers {

inline constexpr int DeclineSound = 202;  // closing an offer without taking it (FormParts::PressSound for the rest)

// The roster entry given as user data; without one (no entry, or user data of another kind) the
// player's own entry of the roster, logged as a warning naming `form`. Null only without a roster.
std::shared_ptr<FakeAIData> EntryOf(const std::any& userData, std::string_view form);

// Fires the game-state event (queued); nothing without an event component.
void FireGameState(const void* sender, GameState state);

// An analytics event without parameters through SDKManager::OnEventCount.
void SendCount(std::string_view eventName);

// The number as decimal text; nothing for a text that is gone.
void ShowNumber(const engine::Ref<engine::Text>& text, int value);

}  // namespace BattleOffers
}  // namespace qk::main
