// The engine the game benches run the real start-up scene on: headless, silent, fixed 1/60 s steps,
// the build's asset folder, and no fetch of the public time page.
#pragma once

#include <memory>

#include "game/battle/FakeAIManager.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace bench {

inline constexpr float kFixedStep = 1.0f / 60.0f;

// Null when the engine can not start; the caller resets engine::Time after it is gone.
inline std::unique_ptr<engine::Engine> CreateHeadlessGameEngine() {
    qk::main::FakeAIManager::NetTimeUrl.clear();  // no fetch of the public time page
    engine::Time::Reset();
    engine::Time::SetFixedStep(kFixedStep);
    engine::EngineSettings settings;
    settings.application.headless = true;
    settings.application.fixedStep = true;
    settings.silent = true;
    settings.assetFolder = SNAKE_BENCH_ASSET_DIR;
    return engine::Engine::Create(settings);
}

}  // namespace bench
