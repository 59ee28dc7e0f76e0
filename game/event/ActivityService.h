// The seasonal event service's stand-in: it keeps the event window's remote text and answers that no
// event runs. The event itself is not built yet.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only. Not built yet: reading the window (event id, start and finish time), the event's
// currency, its boxes, its sign-in, its saved state and the home-screen notice. Until then the window's
// text is kept as delivered and GetShowActivityId answers 0 (no event); there is no event currency, box
// or sign-in to ask for.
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
