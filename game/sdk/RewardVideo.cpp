// The rewarded video as a video offer's show.
#include "game/sdk/RewardVideo.h"

#include <string>
#include <utility>

#include "game/sdk/SDKManager.h"

namespace qk::main {

RewardAdOffer::AdShow RewardVideo(std::string_view placeId) {
    return [placement = std::string(placeId)](RewardAdOffer::AdAnswer answer) {
        SDKManager::Instance().ShowRewardAd(placement, std::move(answer));
    };
}

}  // namespace qk::main
