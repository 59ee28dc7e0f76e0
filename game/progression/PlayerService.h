// The player service, as far as the start-up services and the platform reach it so far: the player
// record it owns, and writing that record back.
#pragma once

#include "framework/core/Singleton.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/SettingData.h"

namespace qk::main {

// Main thread only. Loading and the player's operations join this class with the player progression
// services.
class PlayerService : public Singleton<PlayerService> {
public:
    GMUserData userData;       // the player record ("UsetData")
    SettingData settingData;   // the settings screen's switches ("SettingData")
    BuffData buffData;         // the power-ups' upgrade levels ("BuffData")
    int PlayerEntityID = -1;   // entity id of the player's snake

    // Starts loading the body-colour atlas when the parameter table asks for it.
    void LoadBodySprite() {}
    // Loads or makes the three records, repairs and migrates the player record, saves.
    void InitData() {}
    void SaveSettingData() {}
    void SaveBuffData() {}
    // 0 before the record is loaded.
    int GetBestScore() const { return 0; }
    int GetSignInDays() const { return 0; }

    // Writes the player record under "UsetData" in the registered settings component; an error is
    // logged (and nothing written) without one.
    void SaveUserData();
};

}  // namespace qk::main
