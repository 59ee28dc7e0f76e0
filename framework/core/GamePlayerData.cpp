// Saving everything the player has when the application is paused, since the system may end a game
// in the background without another word.
#include "framework/core/GamePlayerData.h"

#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/setting/SettingComponent.h"

namespace qk {

bool GamePlayerData::SavePlayerData() {
    for (const std::unique_ptr<IData>& data : DataManager::Instance().datas) data->Save();
    return GameEntryBase::Setting && GameEntryBase::Setting->Save();
}

void GamePlayerData::OnApplicationPause(bool paused) {
    if (paused) SavePlayerData();
}

}  // namespace qk
