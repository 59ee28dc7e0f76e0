// Minimising the window or giving the focus away pauses the run through the engine's window-event
// path: the pause notice (components, then the saved-data flush), audio paused, no frames while away,
// and one frame period as the first delta back. A real window on SDL's display-less "dummy" driver.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include <SDL.h>

#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace engine {
namespace {

// How long the window stays away; long against a frame, short for a test.
constexpr Uint32 kAwayMilliseconds = 150;

void PushWindowEvent(Uint32 windowId, Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

struct AwayCase {
    const char* name;
    Uint8 leave;
    Uint8 back;
};

class EnginePause : public ::testing::TestWithParam<AwayCase> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_TIMER);
        Time::Reset();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        unsetenv("SDL_VIDEODRIVER");
        Time::Reset();
    }
};

TEST_P(EnginePause, WindowAwayPausesTheRunAndComesBackWithOneFrameOfDelta) {
    EngineSettings settings;
    settings.silent = true;
    settings.application.frameLimit = 4;
    settings.application.window.size = {640, 360};
    const auto engine = Engine::Create(settings);
    if (!engine) GTEST_SKIP() << "SDL's dummy video driver is not available";
    ASSERT_NE(engine->GetWindow(), nullptr);
    const Uint32 windowId = engine->GetWindow()->Id();
    // What the timer pushes when the window comes back; read on SDL's timer thread.
    static SDL_Event backEvent;
    backEvent = {};
    backEvent.type = SDL_WINDOWEVENT;
    backEvent.window.windowID = windowId;
    backEvent.window.event = GetParam().back;

    std::vector<double> deltas;
    std::vector<bool> notices;
    std::vector<bool> audioPaused;
    std::vector<std::size_t> framesAtNotice;
    engine->Loop().Stage(FrameStage::Begin).Subscribe([&] {
        deltas.push_back(Time::UnscaledDeltaTime());
        if (deltas.size() == 2) {
            PushWindowEvent(windowId, GetParam().leave);
            SDL_AddTimer(
                kAwayMilliseconds,
                [](Uint32, void* event) -> Uint32 {
                    SDL_PushEvent(static_cast<SDL_Event*>(event));
                    return 0;
                },
                &backEvent);
        }
    });
    engine->Loop().ApplicationPause().Subscribe([&](bool paused) {
        notices.push_back(paused);
        audioPaused.push_back(engine->Audio().IsPaused());
        framesAtNotice.push_back(deltas.size());
    });

    const RunSummary summary = engine->Run();
    EXPECT_EQ(summary.frames, 4);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_EQ(audioPaused, (std::vector<bool>{true, false}));
    ASSERT_EQ(framesAtNotice.size(), 2u);
    EXPECT_EQ(framesAtNotice[0], framesAtNotice[1]) << "a frame ran while the window was away";
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_NEAR(deltas[2], 1.0 / 60.0, 1e-4) << "the time away reached the game";
}

INSTANTIATE_TEST_SUITE_P(Away, EnginePause,
                         ::testing::Values(AwayCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                           AwayCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST,
                                                    SDL_WINDOWEVENT_FOCUS_GAINED}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
