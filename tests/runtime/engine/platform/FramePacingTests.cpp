// The window loop's pacing rules: the frame-rate cap's deadlines, the delta after a pause, and the
// window's size fitting and fullscreen keys.
#include <gtest/gtest.h>

#include "runtime/engine/platform/FramePacer.h"
#include "runtime/engine/platform/WindowPlacement.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, HoldsTheCapAndRestartsAfterAStall) {
    const Clock::time_point start{};
    FramePacer pacer(50, start);  // 20 ms a frame
    struct Step {
        int finishedMs;  // when the frame finished, from the start
        int nextMs;      // when the next may begin
    };
    const Step steps[] = {
        {2, 20},   // a quick frame waits for its deadline
        {21, 40},  // slightly late: the next deadline still holds the average rate
        {75, 75},  // a stall: no wait, no catching up with a burst of frames
        {80, 95},  // deadlines count from the stall
    };
    for (const Step& step : steps) {
        EXPECT_EQ(pacer.NextFrameAt(start + milliseconds(step.finishedMs)), start + milliseconds(step.nextMs))
            << "finished at " << step.finishedMs << " ms";
    }
}

TEST(FramePacer, DeltaIsOnePeriodFirstAndAfterAPause) {
    const Clock::time_point start{};
    FramePacer pacer(60, start);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(start), pacer.PeriodSeconds());
    EXPECT_NEAR(pacer.BeginFrame(start + milliseconds(30)), 0.030, 1e-9);
    pacer.Resume(start + milliseconds(60'000));  // a minute minimised
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(start + milliseconds(60'005)), pacer.PeriodSeconds());
    EXPECT_NEAR(pacer.BeginFrame(start + milliseconds(60'025)), 0.020, 1e-9);
}

TEST(WindowPlacement, FitsTheUsableAreaKeepingTheShape) {
    struct Case {
        PixelSize wanted, usable, expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1040}, {1280, 720}},  // room enough: unchanged
        {{1280, 720}, {1920, 424}, {640, 360}},    // short screen: height decides, less the frame margin
        {{1280, 720}, {800, 1200}, {736, 414}},    // narrow screen: width decides
        {{1280, 720}, {320, 200}, kMinimumWindowSize},
        {{1280, 720}, {}, {1280, 720}},            // display unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindowSize(c.wanted, c.usable), c.expected) << c.usable.width << "x" << c.usable.height;
    }
}

TEST(WindowPlacement, AltEnterAndF11ToggleFullscreenOnce) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, 0, true},     {SDLK_RETURN, KMOD_LALT, 0, true}, {SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {SDLK_RETURN, KMOD_NONE, 0, false}, {SDLK_F11, KMOD_NONE, 1, false},   {SDLK_a, KMOD_LALT, 0, false},
    };
    for (const Case& c : cases) {
        SDL_KeyboardEvent key{};
        key.type = SDL_KEYDOWN;
        key.repeat = c.repeat;
        key.keysym.sym = c.key;
        key.keysym.mod = c.mod;
        EXPECT_EQ(IsFullscreenToggle(key), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

}  // namespace
}  // namespace engine
