// `snake --battle MODE --seconds T`: one battle of a mode started the way the home screen starts one
// (the mode stored, the loading and matching screen opened, StartGame fired), steered by the player
// through the joystick (or by a replayed input script), and a summary of the end state for scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/snake/BattleSummary.h"
#include "game/data/GameMode.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Component.h"

namespace engine {
class ScriptedInput;
}

namespace snake {

// The mode a --battle name stands for; none for another name.
std::optional<qk::main::GameMode> BattleModeFromName(std::string_view name);

// Lives on an object of the start-up scene; main thread only. Plays as a player past the tutorial (in
// memory only: set when the main procedure is reached, before the start-up's end is answered, so that
// the start-up loading layer does not start the guided first battle). Waits until the main procedure
// has told the start-up that loading is finished, loads the entity templates the battle shows first and
// the battle forms' templates (so that those shows and opens are made at once, however long the worker
// threads take: a seeded run then replays), and then does what the home screen does: closes itself and
// the start-up loading layer, stores the mode, opens the loading screen (form 102) and fires StartGame.
// The loading screen builds the battle and opens the HUD, which opens the joystick (a run whose HUD did
// not opens the joystick itself when the battle becomes playable). Game time stands from the run's start
// until the loading screen opens. From LoadFinish the battle's frames are counted; after Seconds of
// them (at the fixed step, if one is set, else by the real clock) the summary goes to OnFinished once.
// Without a player at the controls the snake goes straight.
class BattleRun : public engine::Behaviour<BattleRun> {
public:
    // Templates load on a worker thread, so the wait for them is bounded by wall-clock time (a bound in
    // frames would make a fast fixed-step run start before its snakes exist, at random).
    static constexpr std::chrono::seconds LoadingTimeLimit{30};

    std::string_view ModeName;
    qk::main::GameMode Mode = qk::main::GameMode::Endless;
    std::uint64_t Seed = 0;     // reported; the caller seeds engine::Random
    int Seconds = 0;            // seconds of play: frames at the fixed step, else real time
    int AIShown = -1;           // AI snakes of the roster's build; below 0: the tuning's AICount
    int StartScore = -1;        // every roster score at the build (first lengths); below 0: the roster's own
    // Every roster entry plays on the player's team once the battle runs, so no contact kills: the crowd
    // stays in play (a steady battle to measure).
    bool OneTeam = false;
    // Called once, at the first running frame at which every live snake has at least SteadySegments body
    // segments (at the first running frame for 0): the frames after it are a grown battle's.
    int SteadySegments = 0;
    std::function<void()> OnSteady;
    // Played through the engine's input from the battle's first playable frame (its frame 0); may be null.
    std::unique_ptr<engine::ScriptedInput> Input;
    std::function<void(const BattleSummary&)> OnFinished;

    BattleRun();
    // A copy keeps the settings and the finish callback, not the input script.
    BattleRun(const BattleRun& other);
    ~BattleRun() override;

    // The summary of the battle as it stands.
    BattleSummary Summarise() const;
    // The fewest body segments among the snakes still alive (a dead one grows no more); -1 with none.
    static int ShortestBody();
    // The lowest roster score (in steps of 10) that gives a snake at least that many body segments.
    static int ScoreForSegments(int segments);
    // The snakes move (the loading screen is done).
    bool IsRunning() const { return m_Phase == Phase::Running; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    enum class Phase { WaitForMain, Preloading, Loading, Running, Finished };

    void PreloadEntityTemplates();
    static void PreloadFormTemplates();
    void OpenLoadingForm();
    void StartRunning();
    void StopListening();

    Phase m_Phase = Phase::WaitForMain;
    std::int64_t m_BattleFrames = 0;
    double m_PlayedSeconds = 0.0;  // real seconds of the frames counted (on the real clock)
    std::chrono::steady_clock::time_point m_LoadingSince;
    bool m_PlaysPastTutorial = false;  // the player record has been marked, once the main procedure runs
    bool m_LoadingAnswered = false;    // LoadResourceFinish was dispatched
    bool m_LoadFinished = false;       // the loading screen fired LoadFinish
    bool m_Steady = false;             // OnSteady was called
    int m_TemplatesLoading = 0;        // entity templates asked for and not yet answered
    float m_TimeScale = 1.0f;          // the game's time scale before the run held it
    appfw::EventToken m_LoadFinishToken = 0;
    appfw::EventToken m_GameStateToken = 0;
};

}  // namespace snake
