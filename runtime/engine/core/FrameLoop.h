// The frame: one fixed pipeline of stages per frame, a signal per stage for the modules above the
// engine to hook into, the active scene's own passes, and the application pause and quit notices.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {

// In running order. Input: input events. Timers: the timer scheduler. FrameworkUpdate: procedures,
// entities and forms of the application framework. Update: the scene's Start and Update calls.
// Sequences: step sequences. Physics: the trigger pass. LateUpdate: the scene's LateUpdate calls.
// Tweens, Events (queued events dispatched), UI, Render. EndOfFrame: deferred destroys.
enum class FrameStage : std::uint8_t {
    Begin,
    Input,
    Timers,
    FrameworkUpdate,
    Update,
    Sequences,
    Physics,
    LateUpdate,
    Tweens,
    Events,
    UI,
    Render,
    EndOfFrame,
};
inline constexpr int kFrameStageCount = static_cast<int>(FrameStage::EndOfFrame) + 1;

// Owns the active scene. One per application (it advances the global Time). Main thread only.
class FrameLoop {
public:
    // The newest loop becomes the current one; destroying it restores the one before.
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop that engine services (physics, rendering, tweens) hook their stages into; nullptr
    // when none exists. Main thread only.
    static FrameLoop* Current() { return s_Current; }

    Scene& ActiveScene() { return m_Scene; }

    // Handlers of a stage run in subscription order. In Begin they run after Time::BeginFrame and the
    // main-thread queue; in Update, Sequences and LateUpdate after the scene's pass; in EndOfFrame
    // before the deferred destroys (so destroys they request still happen this frame).
    Signal<>& Stage(FrameStage stage) { return m_Stages[static_cast<std::size_t>(stage)]; }
    // Components get OnApplicationPause / OnApplicationQuit first, then these signals fire (so that,
    // say, the saved data is flushed after the components have written it).
    Signal<bool>& ApplicationPause() { return m_ApplicationPause; }
    Signal<>& ApplicationQuit() { return m_ApplicationQuit; }

    // Runs one frame. `realDeltaSeconds`: measured time since the previous frame (ignored in
    // fixed-step mode, clamped for game time, see Time). Not re-entrant.
    void Step(float realDeltaSeconds);
    // Asked as each frame's Render stage begins (after the frame's earlier stages, so a Quit they asked
    // for counts); false skips the stage's handlers for that frame. None: every frame draws.
    void SetDrawGate(std::function<bool()> drawsThisFrame) { m_DrawGate = std::move(drawsThisFrame); }
    // The stage being run, for checks; Begin outside a frame too.
    FrameStage CurrentStage() const { return m_Current; }
    bool InFrame() const { return m_InFrame; }

    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

private:
    void Run(FrameStage stage);

    static inline FrameLoop* s_Current = nullptr;

    FrameLoop* m_Previous = nullptr;
    Scene m_Scene;
    std::array<Signal<>, kFrameStageCount> m_Stages;
    Signal<bool> m_ApplicationPause;
    Signal<> m_ApplicationQuit;
    std::function<bool()> m_DrawGate;
    FrameStage m_Current = FrameStage::Begin;
    bool m_InFrame = false;
};

}  // namespace engine
