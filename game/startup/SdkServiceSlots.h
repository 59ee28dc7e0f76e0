// The start-up's answers to what the platform glue asks of the services above it: the player record,
// the battle's mode and music, the A/B group, the event window and the house ads.
#pragma once

namespace qk::main {

// Fills every SdkServices slot with the game's services, reached at each call. The game's entry calls it
// before its first procedure, so that every native message and ad request finds them.
void ConnectSdkServices();

}  // namespace qk::main
