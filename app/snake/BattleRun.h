// `snake --battle MODE --seconds T`: one battle of a mode started the way the game starts it, with this
// component standing in for the battle's loading screen and roster, the player steered on a slow
// circle, and a summary of the end state for scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "app/snake/BattleSummary.h"
#include "game/battle/GameMode.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Component.h"

namespace snake {

// The mode a --battle name stands for; none for another name.
std::optional<qk::main::GameMode> BattleModeFromName(std::string_view name);

// Lives on an object of the start-up scene; main thread only. Waits until the main procedure has told the
// start-up loading layer that loading is finished (the layer picks its own first mode then), loads the
// entity templates the battle shows first (so that those shows are made at once, in one frame, however
// long the worker threads take: a seeded run then replays), and on the frame after:
// sets the mode, fires StartGame queued, fires ReStart queued, has the roster manager build the battle
// (roster, walls, the player's snake and the AI snakes; the player's snake lays out the map tiles and their
// food circles around it), waits until none of them is still loading
// (game time stands from the run's start to here), lets the snakes move and gives them the start-of-battle
// invincibility. After the battle's frames it hands the summary to OnFinished once.
class BattleRun : public engine::Behaviour<BattleRun> {
public:
    static constexpr float SteerCircleSeconds = 20.0f;  // one full turn of the player's steering
    // Templates load on a worker thread, so the wait for the shows is bounded by wall-clock time (a
    // bound in frames would make a fast fixed-step run start before its snakes exist, at random).
    static constexpr std::chrono::seconds LoadingTimeLimit{30};

    std::string_view ModeName;
    qk::main::GameMode Mode = qk::main::GameMode::Endless;
    std::uint64_t Seed = 0;     // reported; the caller seeds engine::Random
    int Seconds = 0;            // simulated seconds at the fixed step
    int AIShown = -1;           // AI snakes of the roster's build; below 0: the tuning's AICount
    int StartScore = -1;        // every roster score at the build (first lengths); below 0: the roster's own
    std::function<void(const BattleSummary&)> OnFinished;

    // The summary of the battle as it stands.
    BattleSummary Summarise() const;
    // The lowest roster score (in steps of 10) that gives a snake at least that many body segments.
    static int ScoreForSegments(int segments);
    // The snakes move (the stand-in loading screen is done).
    bool IsRunning() const { return m_Phase == Phase::Running; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    enum class Phase { WaitForMain, Preloading, Starting, Loading, Running, Finished };

    void PreloadEntityTemplates();
    void BuildRoster();
    void StopListening();

    Phase m_Phase = Phase::WaitForMain;
    std::int64_t m_BattleFrames = 0;
    std::chrono::steady_clock::time_point m_LoadingSince;
    bool m_LoadingAnswered = false;  // LoadResourceFinish was dispatched
    int m_TemplatesLoading = 0;      // entity templates asked for and not yet answered
    float m_TimeScale = 1.0f;        // the game's time scale before the run held it
    appfw::EventToken m_LoadFinishToken = 0;
};

}  // namespace snake
