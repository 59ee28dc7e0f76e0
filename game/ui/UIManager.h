// The pop-up queue of the home screens and the short tips, as far as the start-up services and the ad
// placements reach them so far.
#pragma once

#include "game/ui/MsgDialogData.h"

namespace qk::main {

// Main thread only. Queuing pop-ups (TryAddFormId) and showing them join this class with the UI
// foundation; until then nothing is queued, so going on to the next pop-up shows nothing.
class UIManager {
public:
    // Clears the pop-up-showing flag and shows the next queued pop-up, if any.
    static void ContinuePopUp() {}
    // Closes the message dialog when it is open, then opens it with the record.
    static void ShowTip(const MsgDialogData& data);
};

}  // namespace qk::main
