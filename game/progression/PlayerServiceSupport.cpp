// The localised texts and the dropped analytics calls shared by the player service's source files.
#include "game/progression/PlayerServiceSupport.h"

#include "game/sdk/SDKManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"

namespace qk::main::player_detail {

std::string LocalizedText(std::string_view key) {
    if (const appfw::LocalizationComponent* localization = GameEntryBase::Localization) {
        return localization->GetString(key);
    }
    return "<NoKey>" + std::string(key);
}

void SendDroppedEvent(std::string_view eventName,
                      std::initializer_list<std::pair<std::string_view, std::string>> parameters) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    for (const auto& [key, value] : parameters) sdk.ParameDict[std::string(key)] = value;
    sdk.OnEventCount(eventName, sdk.ParameDict);
}

}  // namespace qk::main::player_detail
