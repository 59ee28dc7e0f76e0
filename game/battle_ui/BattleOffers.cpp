// The battle offers' shared entry look-up, sounds, game states, analytics events and number texts.
#include "game/battle_ui/BattleOffers.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main::BattleOffers {

std::shared_ptr<FakeAIData> EntryOf(const std::any& userData, std::string_view form) {
    // The pointer form of any_cast returns null instead of throwing when the user data is empty or
    // of another kind. The second test also turns away a stored pointer that is itself null.
    if (const auto* given = std::any_cast<std::shared_ptr<FakeAIData>>(&userData); given && *given) return *given;
    QKDebug::LogWarning(std::string(form) + ": opened without a roster entry; the player's own entry stands in.");
    return FakeAIManager::Instance ? FakeAIManager::Instance->PlayerData() : nullptr;
}

void FireGameState(const void* sender, GameState state) {
    if (appfw::EventComponent* events = GameEntryBase::Event) events->Fire(sender, GameStateChangeEventArgs::Create(state));
}

void SendCount(std::string_view eventName) {
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary belongs to the shared SDK manager and may still hold the pairs of an earlier
    // event; they would be sent along with this one if it were not emptied first.
    sdk.ParameDict.clear();
    sdk.OnEventCount(eventName, sdk.ParameDict);
}

void ShowNumber(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* shown = text.Get()) shown->SetText(std::to_string(value));
}

void PressSkinVideo(RewardAdOffer& offer, const engine::Ref<engine::Component>& owner, std::string_view placeId,
                    std::function<void()> paid) {
    FormParts::PlaySound(FormParts::PressSound);
    // Tested after the sound, so a press on an offer that is not open is still heard but counts no
    // click and requests no video.
    if (!offer.IsOpen()) return;
    SDKManager::Instance().OnEventCount("pop_up_skin_ads_click", {});
    // The callback can run long after this function has returned, so it takes paid over by move
    // instead of referring to the parameter.
    offer.ShowRewardAd(owner, RewardVideo(placeId), [paid = std::move(paid)] {
        SDKManager::Instance().OnEventCount("pop_up_skin_ads_succeed", {});
        paid();
    });
}

}  // namespace qk::main::BattleOffers
