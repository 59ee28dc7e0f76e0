// The pop-up queue of the home screens (pop-ups due at once shown one after another, each close asking
// for the next) and the short tips.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "game/ui/MsgDialogData.h"
#include "game/ui/UIFormId.h"

namespace qk::main {

// One queued pop-up: the form and the user data it opens with (may be empty).
struct QueuedPopUp {
    UIFormId Id{};
    std::any UserData;
};

// Main thread only; the state lives for the run. Queue order: entries sit in numbered slots; removing
// an entry frees its slot, a new id takes the most recently freed slot (a new one after all others
// when none is free), and the front is the lowest occupied slot. So entries come out in the order
// they were added until the queue has been drained once; a batch queued after that comes out in
// reverse. Re-adding a queued id keeps its slot and replaces its user data.
class UIManager {
public:
    // A form taken from the queue is showing and has not yet continued the chain.
    static inline bool ShowPopUp = false;

    // Queues the id with its user data (replacing an entry of that id); with `show`, clears ShowPopUp
    // and shows the front pop-up at once.
    static void TryAddFormId(UIFormId id, std::any obj, bool show);
    // Nothing on an empty queue (ShowPopUp keeps its value). Otherwise removes the front entry, sets
    // ShowPopUp and opens its form with its user data. An entry whose open is refused (already open or
    // loading, "Third" slot taken, no table row) is dropped and the next one is tried; when none opens,
    // ShowPopUp ends false, so the home screen's buttons are not kept shut by a pop-up that never shows.
    static void ShowForm();
    // Clears ShowPopUp, then ShowForm. Called by the queued pop-ups when they close.
    static void ContinuePopUp();
    // True while the queue holds an entry or a shown pop-up has not continued the chain; the home
    // screen keeps its battle buttons shut meanwhile.
    static bool HasPopUp();
    // The queue, front first.
    static std::vector<QueuedPopUp> ShowFormDict();
    // Replaces the queue by these entries (front first, in fresh slots; a repeated id keeps its first
    // place and takes the last user data).
    static void SetShowFormDict(std::vector<QueuedPopUp> entries);

    // Whether the first gift pack can still be taken; filled at start-up (the player record lives above
    // this module). Unlinked it answers no.
    static inline std::function<bool()> FirstGiftAvailable;

    // Queues the first gift pack (167) without showing it, at most once per run and only while
    // FirstGiftAvailable says so.
    static void AddFirstGift();
    // Opens the shop with no user data. False when the open is refused (the shop is open or loading
    // already, no table row): a caller that paused for the shop must not wait for its close.
    static bool ShowShop();
    // Closes the toast when it is open (cancels it while it still loads), then opens it with the
    // record: the newest tip always wins.
    static void ShowTip(const MsgDialogData& data);
    // The rating prompt is not shown by this game; kept for its callers.
    static void ShowGrade() {}

private:
    static std::optional<std::size_t> FindSlot(UIFormId id);
    static std::optional<std::size_t> FrontSlot();
    static void Add(UIFormId id, std::any obj);
    static void RemoveAt(std::size_t slot);

    static inline std::vector<std::optional<QueuedPopUp>> mShowFormDict;  // by slot
    static inline std::vector<std::size_t> m_FreeSlots;                    // freed slots, latest last
    static inline std::optional<int> m_TipSerialId;                        // the toast's last open
    static inline bool m_FirstGiftAdded = false;                           // AddFirstGift queued it this run
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;
};

}  // namespace qk::main
