// Fills the platform glue's slots with the player, battle, A/B, event and house-ad services.
#include "game/startup/SdkServiceSlots.h"

#include <optional>
#include <string>
#include <utility>

#include "game/battle/GameService.h"
#include "game/data/records/PlayerAvatar.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayerService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/SdkServices.h"
#include "game/services/NetDataService.h"

namespace qk::main {
namespace {

// Statistics data type of the rewarded ads watched.
constexpr int kRewardedAdsDataType = 4;

}  // namespace

// Each slot gets a lambda that captures nothing and looks its service up through Instance() when
// it is called. Connecting therefore touches only SdkServices itself, and a repeated call just
// puts equal lambdas into the same slots.
void ConnectSdkServices() {
    using AdCallback = SdkServices::AdCallback;
    SdkServices& sdk = SdkServices::Instance();
    // One watched ad is counted twice: in the player record, saved right after the increment so
    // that the save holds the new number (6 becomes 7, then is written), and as 1 added to the
    // statistics under type 4.
    sdk.OnRewardAdWatched = [] {
        PlayerService& player = PlayerService::Instance();
        player.userData.mRewardAdShowTimes += 1;
        player.SaveUserData();
        QKPlayerDataManager::Instance().AddValue(kRewardedAdsDataType, 1);
    };
    // user is a reference, so both writes land in the live record. The name is taken as it comes,
    // even when empty, while the avatar has to pass IconFromLogin first.
    sdk.SetPlayerIdentity = [](std::string name, std::string iconUrl) {
        GMUserData& user = PlayerService::Instance().userData;
        user.mName = std::move(name);
        // The avatar comes from outside: only one of the game's own is taken, else the player keeps theirs.
        if (std::optional<std::string> icon = PlayerAvatar::IconFromLogin(iconUrl)) user.mIconUrl = std::move(*icon);
    };
    // The lambda's deduced return type drops the reference, so it returns a copy, and a later
    // change of the record does not alter a name already handed out.
    sdk.PlayerName = [] { return PlayerService::Instance().userData.mName; };
    sdk.PlayerIconUrl = [] { return PlayerService::Instance().userData.mIconUrl; };
    sdk.PlayedGames = [] { return PlayerService::Instance().userData.mPlayGameNums; };

    // The mode crosses as a plain int, which keeps the game's mode type out of the glue's slot.
    sdk.CurrentMode = [] { return static_cast<int>(GameService::Instance().CurrentMode()); };
    sdk.StopMusic = [] { GameService::Instance().StopMusic(); };
    sdk.PlayHomeMusic = [] { GameService::Instance().PlayHomeMusic(); };
    sdk.PlayBattleMusic = [] { GameService::Instance().PlayBattleMusic(); };
    sdk.PlayMusic = [] { GameService::Instance().PlayMusic(); };

    sdk.ABTestValue = [] { return NetDataService::Instance().ABTestValue(); };
    sdk.SetABTestValue = [](std::string_view key, std::string_view value) {
        NetDataService::Instance().SetABTestValue(key, value);
    };
    sdk.InitActivityData = [](std::string_view value) { ActivityService::Instance().InitActivityData(value); };

    // The callback is handed on uncalled, and the service's own result is returned to the glue.
    sdk.CheckLandAdRewardStatus = [](std::string_view placeId, const AdCallback& callBack) {
        return TestAdService::Instance().CheckLandAdRewardStatus(placeId, callBack);
    };
    sdk.ShowHouseReward = [](std::string_view placeId, const AdCallback& callBack) {
        return TestAdService::Instance().ShowReward(placeId, callBack);
    };
    sdk.LandAdStatusListen = [](std::string_view data) { TestAdService::Instance().AdStatusListen(data); };
    sdk.OnVideoLandAdReward = [](std::string_view data) { TestAdService::Instance().OnVideoAdReward(data); };
}

}  // namespace qk::main
