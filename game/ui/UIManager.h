// The pop-up queue of the home screens, as far as the start-up services reach it so far.
#pragma once

namespace qk::main {

// Main thread only. Queuing pop-ups (TryAddFormId) and showing them join this class with the UI
// foundation; until then nothing is queued, so going on to the next pop-up shows nothing.
class UIManager {
public:
    // Clears the pop-up-showing flag and shows the next queued pop-up, if any.
    static void ContinuePopUp() {}
};

}  // namespace qk::main
