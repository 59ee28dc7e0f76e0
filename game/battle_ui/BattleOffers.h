// What the battle's offers and dialogs share: the roster entry they act for, the game states they fire,
// their number texts and the skin pop-ups' video press.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/ui/RewardAdOffer.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk::main {

struct FakeAIData;

namespace BattleOffers {

// The roster entry given as user data; without one (no entry, or user data of another kind) the
// player's own entry of the roster, logged as a warning naming `form`. Null only without a roster.
std::shared_ptr<FakeAIData> EntryOf(const std::any& userData, std::string_view form);

// Fires the game-state event (queued); nothing without an event component.
void FireGameState(const void* sender, GameState state);

// An analytics event without parameters through SDKManager::OnEventCount.
void SendCount(std::string_view eventName);

// The number as decimal text; nothing for a text that is gone.
void ShowNumber(const engine::Ref<engine::Text>& text, int value);

// The video press of the skin pop-ups: sound 201, then while the offer is open "pop_up_skin_ads_click"
// and the video, whose success reports "pop_up_skin_ads_succeed" before `paid` runs.
void PressSkinVideo(RewardAdOffer& offer, const engine::Ref<engine::Component>& owner, std::string_view placeId,
                    std::function<void()> paid);

}  // namespace BattleOffers
}  // namespace qk::main
