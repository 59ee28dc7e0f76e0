// The SDK manager's purchases: every "buy" of the game goes to the platform's store from here.
#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

void SDKManager::Purchase(std::string_view productId, PlatformComponentBase::PurchaseCallback callBack) {
    if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) {
        platform->Purchase(productId, std::move(callBack));
        return;
    }
    engine::Log::Error("SDKManager: no platform component; the purchase of '" + std::string(productId) + "' fails.");
    if (callBack) callBack(QKPurchaseData(std::string(productId), CallBackStatus::CALL_FALIED));
}

}  // namespace qk::main
