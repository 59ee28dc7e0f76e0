// The unlock state of the home-screen features that open after a number of finished battles, stored by
// the unlock data service under "UnlockFormData".
#pragma once

#include <climits>
#include <vector>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

struct UnlockItemData {
    static constexpr int Locked = 1;
    static constexpr int UnlockedPopUpWaiting = 2;
    static constexpr int UnlockedShown = 3;

    int UIformId = 0;  // the form id (unlock-form table FormId)
    int Level = 0;     // finished battles needed
    int Status = 0;    // Locked, UnlockedPopUpWaiting or UnlockedShown

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("UIformId", r.UIformId);
        member("Level", r.Level);
        member("Status", r.Status);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("Level", r.Level, 0, INT_MAX);
        range("Status", r.Status, Locked, UnlockedShown);
    }
};

struct UnlockData {
    std::vector<UnlockItemData> ItemList;  // sorted by Level when built

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("ItemList", r.ItemList);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("ItemList", r.ItemList);
    }
};

}  // namespace qk::main
