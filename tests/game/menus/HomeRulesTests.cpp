// The home screen's rules on their own: where the home coin may show (also on a form narrower than the
// clear square), the coin game's pay, the countdown text, the experience bar, the last-game badge, the
// event battle's label, and the coin flight's burst and glide on a seeded source at a fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/menus/CoinFlight.h"
#include "game/menus/GameSelectForm.h"
#include "game/menus/HomeRules.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// Checks the home screen's calculations by calling them directly, with no form, scene or world, on
// tables of inputs and expected results. Where chance plays a part, the random source is seeded
// first, so each run sees the same draws. The coin flights are stepped at a fixed 1/60 s by a
// helper that feeds each returned position back into the next step, which makes their length
// countable in frames.
TEST(HomeRules, TheCoinKeepsOutOfTheCentreAndInsideTheForm) {
    struct Case {
        const char* name;
        int band;
        engine::Vector2 half;
        float minX, maxX, minY, maxY;
    };
    // The clear square reaches 300 from the centre each way, so the right band on a half width of
    // 640 runs from 300 to 640. With a half height of only 200 no room is left beyond the square,
    // and the top band shrinks to the edge itself, 200 to 200.
    const Case cases[] = {
        {"left", 1, {640, 360}, -640, -300, -360, 360},
        {"right of a form 1280 wide", 2, {640, 360}, 300, 640, -360, 360},
        {"top", 3, {640, 360}, -640, 640, 300, 360},
        {"bottom", 4, {640, 360}, -640, 640, -360, -300},
        {"top of a form lower than the clear square", 3, {640, 200}, -640, 640, 200, 200},
        {"left of a form narrower than the clear square", 1, {250, 360}, -250, -250, -360, 360},
    };
    for (const Case& c : cases) {
        // Draws of 0 and 1 are the two ends of a band, where a position would first leave its
        // limits.
        for (const float draw : {0.0f, 0.5f, 1.0f}) {
            const engine::Vector2 at = HomeRules::CoinPosition(c.band, c.half, draw, draw);
            EXPECT_GE(at.x, c.minX) << c.name;
            EXPECT_LE(at.x, c.maxX) << c.name;
            EXPECT_GE(at.y, c.minY) << c.name;
            EXPECT_LE(at.y, c.maxY) << c.name;
        }
    }
    // One coordinate outside the square is enough, hence the "or" below: (0, 320) is a valid
    // place, (200, 200) is not.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector2 at = HomeRules::DrawCoinPosition({640, 360});
        EXPECT_TRUE(std::abs(at.x) >= 300.0f || std::abs(at.y) >= 300.0f) << at.x << ", " << at.y;
        EXPECT_LE(std::abs(at.x), 640.0f);
        EXPECT_LE(std::abs(at.y), 360.0f);
    }
}

TEST(HomeRules, EveryFifthCoinPaysTenAndTheTextsReadAsShown) {
    const int pay[] = {5, 5, 5, 5, 10, 5, 5, 5, 5, 10};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(HomeRules::CoinReward(n), pay[n - 1]) << "coin " << n;

    // Minutes are not carried into hours: 3725 s is 62 minutes and 5 seconds, and 6000 s needs
    // three digits. A time below zero reads as 00:00.
    const struct {
        long long seconds;
        const char* text;
    } countdowns[] = {{3725, "62:05"}, {45, "00:45"}, {0, "00:00"}, {-3, "00:00"}, {6000, "100:00"}};
    for (const auto& c : countdowns) EXPECT_EQ(HomeRules::Countdown(c.seconds), c.text) << c.seconds;

    EXPECT_FLOAT_EQ(HomeRules::ExpSliderValue(3, 2), 0.75f);
    EXPECT_FLOAT_EQ(HomeRules::ExpSliderValue(5, 0), 0.0f) << "no level, no division";
    EXPECT_FLOAT_EQ(HomeRules::ExpSliderValue(5, -1), 0.0f);

    const struct {
        const char* ab;
        const char* label;
    } labels[] = {{"2", "10min"}, {"3", "15min"}, {"4", "20min"}, {"5", "25min"}, {"0", ""}, {"7", ""}};
    // The fallback lets a missing label and an empty one compare alike, for settings that have no
    // battle length.
    for (const auto& c : labels) EXPECT_EQ(GameSelectForm::EventLengthLabel(c.ab).value_or(""), c.label) << c.ab;
}

TEST(HomeRules, TheLastGameButtonKeepsAPlayableMode) {
    struct Case {
        int stored;
        bool eventRunning;
        int mode;
        bool eventBadge;
    };
    // Mode 6 is kept, with its badge, only while an event runs. Values outside the playable range,
    // here 0, 7 and -2, fall back to 1, and 7 does so even during an event.
    const Case cases[] = {
        {3, false, 3, false}, {6, true, 6, true}, {6, false, 1, false},
        {0, false, 1, false}, {7, true, 1, false}, {-2, false, 1, false},
    };
    for (const Case& c : cases) {
        const HomeRules::LastGame last = HomeRules::CheckLastGame(c.stored, c.eventRunning);
        EXPECT_EQ(last.Mode, c.mode) << c.stored << (c.eventRunning ? " during an event" : "");
        EXPECT_EQ(last.EventBadge, c.eventBadge) << c.stored;
    }
    // The touch maps the canvas onto the home snake's area, twice its size either way.
    const engine::Vector3 corner = HomeRules::SteeringTarget({1280, 720}, {1280, 720}, {2276, 1280});
    EXPECT_FLOAT_EQ(corner.x, 2276.0f);
    EXPECT_FLOAT_EQ(corner.y, 1280.0f);
    // A canvas without size cannot be divided by, so the result has to be zero instead of an
    // infinite or undefined number.
    EXPECT_EQ(HomeRules::SteeringTarget({5, 5}, {0, 0}, {2276, 1280}), engine::Vector3::Zero()) << "no screen";
}

// Steps a flight at 60 frames a second until it arrives (or 10 s pass); the frames taken.
int Fly(CoinFlight& flight, engine::Vector3& position, engine::Vector3 target, int& burstFrames) {
    burstFrames = 0;
    int frames = 0;
    // The limit of 600 frames ends the loop for a flight that never arrives, and the caller's
    // check then fails. Arrival is tested before the first step, so a flight that starts on its
    // target takes 0 frames.
    while (!flight.Arrived(position, target) && frames < 600) {
        // Asked before the step, so the frame in which the burst runs out is still counted.
        if (flight.Bursting()) ++burstFrames;
        position = flight.Step(position, target, 1.0f / 60.0f);
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << "frame " << frames;
        ++frames;
    }
    return frames;
}

TEST(CoinFlightTest, ABurstLastsAThirdOfASecondThenGlidesOntoItsTarget) {
    struct Case {
        const char* name;
        engine::Vector3 start, target;
        bool burst;
        int burstFrames;  // frames of the burst (20 at 1/60 s)
        bool atOnce;      // arrived before any step
    };
    // A burst that starts on its target has not arrived, because the burst must run out first. A
    // glide starting 0.5 away, a squared distance of 0.25, has arrived at once.
    const Case cases[] = {
        {"a burst", {0, 0, 0}, {700, 400, 0}, true, 20, false},
        {"a burst shown on its target", {300, 300, 0}, {300, 300, 0}, true, 20, false},
        {"a glide", {-500, 0, 0}, {200, 100, 0}, false, 0, false},
        {"a glide shown on its target", {10, 10, 0}, {10.5f, 10, 0}, false, 0, true},
    };
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        CoinFlight flight(c.start, c.target, c.burst, engine::Random::InsideUnitCircle());
        EXPECT_EQ(flight.Arrived(c.start, c.target), c.atOnce) << c.name;
        engine::Vector3 position = c.start;
        int burstFrames = 0;
        const int frames = Fly(flight, position, c.target, burstFrames);
        EXPECT_LT(frames, 600) << c.name << ": never arrived";
        // Twenty float steps of 1/60 s may add up to just under or just over a third of a second,
        // so one frame either way is allowed.
        EXPECT_NEAR(burstFrames, c.burstFrames, 1) << c.name;
        EXPECT_LE((position - c.target).SqrMagnitude(), CoinFlight::ArriveSquared) << c.name;
    }
}

TEST(CoinFlightTest, CoinsBurstTogetherSpreadInDifferentDirections) {
    engine::Random::InitState(11);
    const engine::Vector3 target{0, 600, 0};
    engine::Vector3 ends[3];
    for (engine::Vector3& end : ends) {
        CoinFlight flight({}, target, true, engine::Random::InsideUnitCircle());
        end = {};
        // Six frames are 0.1 s, well inside the burst of about 20, so the ends are compared before
        // the glide draws the coins together on their shared target.
        for (int frame = 0; frame < 6; ++frame) end = flight.Step(end, target, 1.0f / 60.0f);
    }
    EXPECT_GT((ends[0] - ends[1]).Magnitude(), 1.0f);
    EXPECT_GT((ends[1] - ends[2]).Magnitude(), 1.0f);
}

}  // namespace
}  // namespace qk::main
