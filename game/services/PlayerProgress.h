// What the services read of the player's progress that the player service above them keeps: the
// finished battles. The start-up links it.
#pragma once

#include <functional>
#include <utility>

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only. Unlinked, no battle is finished; the link goes with the process state.
class PlayerProgress : public Singleton<PlayerProgress> {
public:
    void Link(std::function<int()> finishedBattles) { m_FinishedBattles = std::move(finishedBattles); }

    int FinishedBattles() const { return m_FinishedBattles ? m_FinishedBattles() : 0; }

private:
    std::function<int()> m_FinishedBattles;
};

}  // namespace qk::main
