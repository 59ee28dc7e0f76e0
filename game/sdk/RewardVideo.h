// The platform's rewarded video of a placement, in the form a pop-up's video offer shows it
// (RewardAdOffer::ShowRewardAd), so that the offer in game/ui needs no SDK of its own.
#pragma once

#include <string_view>

#include "game/ui/RewardAdOffer.h"

namespace qk::main {

// SDKManager::ShowRewardAd for `placeId` (copied) with the offer's answer.
RewardAdOffer::AdShow RewardVideo(std::string_view placeId);

}  // namespace qk::main
