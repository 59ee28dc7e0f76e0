// Shared wait objects for step sequences: sequences that wait the same thing again and again
// (`co_await ShareWait::ForSeconds(0.5f)`) reuse one object instead of making one per wait.
#pragma once

#include "runtime/engine/scene/Sequence.h"

namespace qk {

// Main thread only. A wait object takes its deadline when a sequence starts waiting on it, so one
// object serves any number of sequences at once. The objects live to the end of the process.
struct ShareWait {
    // The engine steps sequences once per frame, after the updates: the end-of-frame wait and the wait
    // for the next physics step (physics also runs once per frame) both resume in the next frame.
    static const engine::WaitForNextFrame& EndOfFrame();
    static const engine::WaitForNextFrame& FixedUpdate();
    // The game-time wait of exactly that many seconds, made on the first request for the value and
    // the same object afterwards.
    static const engine::WaitForSeconds& ForSeconds(float seconds);
};

}  // namespace qk
