// The player service, as far as the start-up services and the platform reach it so far: the player
// record it owns, and writing that record back.
#pragma once

#include "framework/core/Singleton.h"
#include "game/data/records/GMUserData.h"

namespace qk::main {

// Main thread only. Loading and the player's operations join this class with the player progression
// services.
class PlayerService : public Singleton<PlayerService> {
public:
    GMUserData userData;  // the player record ("UsetData")

    // Writes the player record under "UsetData" in the registered settings component; an error is
    // logged (and nothing written) without one.
    void SaveUserData();
};

}  // namespace qk::main
