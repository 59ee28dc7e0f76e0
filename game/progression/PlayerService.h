// The player service, as far as the start-up services reach it so far: the player record it owns.
#pragma once

#include "framework/core/Singleton.h"
#include "game/data/records/GMUserData.h"

namespace qk::main {

// Main thread only. Loading, saving and the player's operations join this class with the player
// progression services.
class PlayerService : public Singleton<PlayerService> {
public:
    GMUserData userData;  // the player record ("UsetData")
};

}  // namespace qk::main
