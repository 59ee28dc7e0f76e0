// A new player's profile values.
#include "game/data/records/GMUserData.h"

#include "game/data/records/PlayerAvatar.h"

namespace qk::main {

// Builds the record by overwriting the zero defaults; level and map must be set here because
// Ranges starts both at 1, so a plain zero would lie outside the accepted values.
GMUserData GMUserData::NewProfile(int dataVersion, int appVersionCode) {
    GMUserData record;
    record.mPlayerLevel = 1;
    record.mGameMusic = true;
    record.mGameSoundEffect = true;
    record.mGameShake = true;
    record.mFoodType = 2;
    record.mMapID = 2;
    record.mIconUrl = std::string(PlayerAvatar::DefaultIcon);
    record.isFirstPlaySlots = true;
    record.survivalGamePlayTimes = 3;
    record.versionCode = dataVersion;
    record.mCode = appVersionCode;
    return record;
}

}  // namespace qk::main
