// The saved A/B test group of the player under "ABTestData": set once from the remote configuration and
// kept across runs.
#pragma once

#include <string>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

struct ABTestData {
    std::string mABTestOfflineLinkNewEvent;  // the stored group; empty in a new record

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mABTestOfflineLinkNewEvent", r.mABTestOfflineLinkNewEvent);
    }
};

}  // namespace qk::main
