// The links through which the lower services reach the upper ones they may not include: set once when
// the game starts, before any procedure runs.
#pragma once

namespace qk::main {

// Links the platform glue's service slots (ConnectSdkServices), the services' player progress, the
// progression's skin ledger and its play context, and the pop-up queue's first-gift question to the
// player, skin, battle and event services and the roster. Tests of those lower services call it too, so
// that they run through the same links.
void LinkServices();

}  // namespace qk::main
