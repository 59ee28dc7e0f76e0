// The seasonal event service, as far as the platform reaches it so far: the event window delivered by
// the remote configuration, and the event running now.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only. Reading the window (event id, start and finish time), the event's saved state and
// the home-screen notice join this class with the seasonal event; until then the text is kept as
// delivered and no event runs.
class ActivityService : public Singleton<ActivityService> {
public:
    // The remote record of the event window, as delivered.
    void InitActivityData(std::string_view value) { m_ActivityText = std::string(value); }
    // The id of the event running now; 0 when none.
    int GetShowActivityId() const { return 0; }
    const std::string& ActivityText() const { return m_ActivityText; }

private:
    std::string m_ActivityText;
};

}  // namespace qk::main
