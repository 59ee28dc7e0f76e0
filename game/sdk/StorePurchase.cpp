// The purchase as an offer's request.
#include "game/sdk/StorePurchase.h"

#include <string>
#include <utility>

#include "game/sdk/SDKManager.h"

namespace qk::main {

RewardAdOffer::PurchaseShow StorePurchase(std::string_view productId) {
    return [product = std::string(productId)](RewardAdOffer::PurchaseAnswer answer) {
        SDKManager::Instance().Purchase(product, std::move(answer));
    };
}

}  // namespace qk::main
