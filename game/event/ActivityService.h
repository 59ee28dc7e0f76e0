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
// or sign-in to ask for, and the operations the screens call on them change nothing but a count of
// event-mode battles.
class ActivityService : public Singleton<ActivityService> {
public:
    // The remote record of the event window, as delivered.
    void InitActivityData(std::string_view value) { m_ActivityText = std::string(value); }
    // The id of the event running now; 0 when none.
    int GetShowActivityId() const { return 0; }
    // Whether the running event has a sign-in; none without an event.
    bool HasSignInActivity() const { return false; }
    // The event button's badge follows the event's boxes; without an event there is nothing to show.
    void RefreshActivityRedDot() {}
    // Counts one more event-mode battle toward the event's progress (kept in memory until the event's
    // saved progress is built).
    void AddPlayTemplateGameNums() { ++m_PlayTemplateGameNums; }
    int PlayTemplateGameNums() const { return m_PlayTemplateGameNums; }
    const std::string& ActivityText() const { return m_ActivityText; }

private:
    std::string m_ActivityText;
    int m_PlayTemplateGameNums = 0;
};

}  // namespace qk::main
