// The five battle modes that play by the base rules alone (endless, time-limit, team, speed, event):
// their differences live in the snakes, the roster and the screens, which read the current mode.
#pragma once

#include "game/battle/GameBase.h"

namespace qk::main {

template <GameMode Mode>
class BasicModeGame : public GameBase {
public:
    GameMode GetGameMode() const override { return Mode; }
};

class EndlessGame final : public BasicModeGame<GameMode::Endless> {};
class TimeLimitGame final : public BasicModeGame<GameMode::TimeLimit> {};
class TeamModeGame final : public BasicModeGame<GameMode::TeamMode> {};
class SpeedModeGame final : public BasicModeGame<GameMode::SpeedMode> {};
class ActivityGame final : public BasicModeGame<GameMode::ActivityMode> {};

}  // namespace qk::main
