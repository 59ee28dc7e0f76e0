// The game's entry component: fills the framework registry when the start-up scene starts, adds the
// game's own components, runs the one-second online-time tick, and forwards pause and quit notices.
#pragma once

#include "framework/core/GameEntryBase.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

class BuiltinDataComponent;

// One object of the start-up scene, alive for the whole run. Main thread only. The static entries are
// set once when it starts and read by the whole game.
class GameEntry : public engine::Behaviour<GameEntry, GameEntryBase> {
public:
    // The framework's timer scheduler: delayed and repeating callbacks on game or real time.
    static inline timer::TimerScheduler* Timer = nullptr;
    // The build information and the built-in default dictionary.
    static inline engine::Ref<BuiltinDataComponent> BuiltinData;
    // The pause notice (true: the application goes to the background) and the quit notice.
    static inline engine::Signal<bool> mApplicationPause;
    static inline engine::Signal<> mApplicationQuit;
};

}  // namespace qk::main
