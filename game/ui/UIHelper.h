// Random player-like names for the simulated opponents, drawn over the name table's rows.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace qk::main {

// Made on first use and kept for the run; main thread only. The names are copied out of the table on
// the first request (so a reloaded table leaves nothing dangling) and read again only while the copy
// is empty.
class UIHelper : public Singleton<UIHelper> {
public:
    // The name of a uniformly drawn row (engine::Random); names may repeat within one roster. "" with
    // an error logged when the name table is missing or empty.
    std::string GetPlayerNameWithRandom();

    const std::vector<std::string>& RandomNameList() const { return mRandomNameList; }

private:
    std::vector<std::string> mRandomNameList;  // the name table's names in table order
};

}  // namespace qk::main
