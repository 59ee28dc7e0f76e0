// The store's purchase of a product, in the form a pop-up's offer asks for it (RewardAdOffer::Purchase),
// so that the offer in game/ui needs no SDK of its own.
#pragma once

#include <string_view>

#include "game/ui/RewardAdOffer.h"

namespace qk::main {

// SDKManager::Purchase for `productId` (copied) with the offer's answer.
RewardAdOffer::PurchaseShow StorePurchase(std::string_view productId);

}  // namespace qk::main
