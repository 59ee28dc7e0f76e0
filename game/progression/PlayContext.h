// What the progression services read of the play above them: the battle mode chosen last, the
// seasonal event running now, and whether the run knows the network time. The start-up links it.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "framework/core/Singleton.h"
#include "game/data/GameMode.h"

namespace qk::main {

// Main thread only. An unlinked slot answers nothing (no mode, no event, no network time); the links
// go with the process state.
class PlayContext : public Singleton<PlayContext> {
public:
    struct Links {
        std::function<GameMode()> CurrentMode;
        std::function<int()> GetShowActivityId;  // 0 when no event runs
        // True once the run has a network time; asking while it has none starts a fetch.
        std::function<bool()> GetNetTime;
    };

    void Link(Links links) { m_Links = std::move(links); }

    std::optional<GameMode> CurrentMode() const {
        return m_Links.CurrentMode ? std::optional<GameMode>(m_Links.CurrentMode()) : std::nullopt;
    }
    int GetShowActivityId() const { return m_Links.GetShowActivityId ? m_Links.GetShowActivityId() : 0; }
    bool GetNetTime() const { return m_Links.GetNetTime && m_Links.GetNetTime(); }

private:
    Links m_Links;
};

}  // namespace qk::main
