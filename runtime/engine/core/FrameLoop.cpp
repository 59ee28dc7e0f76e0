// Running the stages of a frame in their fixed order.
#include "runtime/engine/core/FrameLoop.h"

#include <cassert>

#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/time/Time.h"

namespace engine {

// Drives one frame at a time through the stages in enum order. Step advances the time, drains the
// main-thread queue, then calls Run for each stage, which does the scene's own pass, if there is
// one, before the stage's handlers. Loops form a stack through m_Previous, with the newest as the
// current one.
FrameLoop::FrameLoop() : m_Previous(s_Current) { s_Current = this; }

FrameLoop::~FrameLoop() {
    if (s_Current == this) s_Current = m_Previous;
}

void FrameLoop::Step(float realDeltaSeconds) {
    assert(!m_InFrame && "FrameLoop::Step called from inside a frame");
    m_InFrame = true;
    m_Current = FrameStage::Begin;
    Time::BeginFrame(realDeltaSeconds);
    // Drained after Time::BeginFrame, so that posted tasks already see the new frame's time.
    MainThreadQueue::Main().Drain();
    for (int i = 0; i < kFrameStageCount; ++i) Run(static_cast<FrameStage>(i));
    m_Current = FrameStage::Begin;
    m_InFrame = false;
}

void FrameLoop::Run(FrameStage stage) {
    m_Current = stage;
    switch (stage) {
        case FrameStage::Update:
            m_Scene.RunUpdate();
            break;
        case FrameStage::Sequences:
            m_Scene.RunSequences();
            break;
        case FrameStage::LateUpdate:
            m_Scene.RunLateUpdate();
            break;
        default:
            break;
    }
    // The gate is consulted for Render alone; the other stages emit without calling it.
    if (stage != FrameStage::Render || !m_DrawGate || m_DrawGate()) Stage(stage).Emit();
    if (stage == FrameStage::EndOfFrame) m_Scene.RunEndOfFrame();
}

void FrameLoop::NotifyApplicationPause(bool paused) {
    m_Scene.SendApplicationPause(paused);
    m_ApplicationPause.Emit(paused);
}

void FrameLoop::NotifyApplicationQuit() {
    m_Scene.SendApplicationQuit();
    m_ApplicationQuit.Emit();
}

}  // namespace engine
