// The joystick's arithmetic as tables: the knob inside and beyond its rim (straight up and down
// included), the base following the finger, the conversions between screen pixels and canvas units, and
// the steering direction's dead zone.
#include <gtest/gtest.h>

#include "game/battle_ui/JoystickMath.h"
#include "tests/support/VectorExpect.h"

namespace qk::main {
namespace {

using engine::Vector2;
using engine::Vector3;

using support::ExpectNear;

// Checks the joystick's arithmetic on plain values, with no form, input or frames. The tables
// follow the path of a touch: the offset is held to the rim, the overshoot gives the base a
// target, the base moves towards it by a share, pixels and canvas units convert into each other,
// and the knob's offset becomes a unit direction. Rows on the limits fix which side a boundary
// belongs to and what a zero size gives.
TEST(JoystickMath, TheKnobStaysOnItsRimAndPullsTheBaseByTheOvershoot) {
    struct Case {
        const char* what;
        Vector2 offset;
        float radius;
        Vector2 base;
        Vector2 center;
        Vector2 pull;
        bool beyond;
    };
    // The slanted row in numbers: (120, 160) is 200 long, so a radius of 90 keeps 0.45 of it, (54,
    // 72). The overshoot (66, 88) added to the base (100, 100) gives (166, 188). A length of
    // exactly 90 is not beyond. With no radius the knob stays at zero and the whole offset is
    // overshoot.
    const Case cases[] = {
        {"inside", {30, 40}, 90, {100, 100}, {30, 40}, {}, false},
        {"on the rim", {54, 72}, 90, {100, 100}, {54, 72}, {}, false},
        {"beyond, slanted", {120, 160}, 90, {100, 100}, {54, 72}, {166, 188}, true},
        {"beyond, straight up", {0, 150}, 90, {100, 100}, {0, 90}, {100, 160}, true},
        {"beyond, straight down", {0, -150}, 90, {100, 100}, {0, -90}, {100, 40}, true},
        {"beyond, straight left", {-150, 0}, 90, {300, 50}, {-90, 0}, {240, 50}, true},
        {"no radius, no offset", {0, 0}, 0, {10, 10}, {0, 0}, {}, false},
        {"no radius", {0, 5}, 0, {10, 10}, {0, 0}, {10, 15}, true},
    };
    for (const Case& c : cases) {
        const JoystickMath::Knob knob = JoystickMath::SetJoyCenterPos(c.offset, c.radius, c.base);
        ExpectNear(knob.Center, c.center, c.what);
        EXPECT_EQ(knob.Beyond, c.beyond) << c.what;
        // The pull target is compared only beyond the rim; the empty pull in the other rows states
        // no expectation.
        if (c.beyond) ExpectNear(knob.PullTarget, c.pull, c.what);
    }
}

TEST(JoystickMath, TheBaseFollowsByItsShareClampedToOne) {
    struct Case {
        float share;
        Vector2 next;
    };
    // Half the way from 100 to 200 is 150. A share of 2 counts as 1, so the base does not
    // overshoot its target, and -1 counts as 0, so it does not move away.
    const Case cases[] = {{0.5f, {150, 100}}, {0.0f, {100, 100}}, {1.0f, {200, 100}}, {2.0f, {200, 100}}, {-1.0f, {100, 100}}};
    for (const Case& c : cases) ExpectNear(JoystickMath::FollowStep({100, 100}, {200, 100}, c.share), c.next, "follow");
}

TEST(JoystickMath, ScreenPixelsAndCanvasUnitsConvertBothWays) {
    const Vector2 landscape{1280, 720};
    const Vector2 canvas = JoystickMath::CanvasSize(1280, landscape);
    // The canvas height is 1280 for both screens and the width follows the screen's shape: 1280 x
    // 720 gives about 2275.6 x 1280, while 720 x 1280 stays as it is.
    ExpectNear(canvas, {1280.0f / 720.0f * 1280.0f, 1280}, "canvas of a wide screen");
    ExpectNear(JoystickMath::CanvasSize(1280, {720, 1280}), {720, 1280}, "canvas of a tall screen");
    struct Case {
        Vector2 screen;
        Vector2 canvas;
    };
    // Each row is checked in both directions. The middle of the screen, (640, 360), is the middle
    // of the canvas, about (1137.8, 640).
    const Case cases[] = {{{0, 0}, {0, 0}}, {{640, 360}, {canvas.x / 2, 640}}, {{1280, 720}, canvas}, {{128, 72}, canvas / 10}};
    for (const Case& c : cases) {
        ExpectNear(JoystickMath::ToCanvas(c.screen, canvas, landscape), c.canvas, "to canvas");
        ExpectNear(JoystickMath::ToScreen(c.canvas, canvas, landscape), c.screen, "to screen");
    }
    // A screen or canvas without size gives zero rather than a division by zero.
    ExpectNear(JoystickMath::ToCanvas({5, 5}, canvas, {0, 0}), {}, "no screen");
    ExpectNear(JoystickMath::ToScreen({5, 5}, {0, 0}, landscape), {}, "no canvas");
    ExpectNear(JoystickMath::CanvasSize(1280, {0, 0}), {}, "no screen");
}

TEST(JoystickMath, AKnobAtItsBaseSteersNowhere) {
    struct Case {
        Vector3 delta;
        Vector3 direction;
    };
    // The dead zone includes its limit: a length of 1e-5 gives no direction, while 2e-5 already
    // gives a full unit vector. Otherwise only the length changes: (3, 4) is 5 long and becomes
    // (0.6, 0.8).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{1e-5f, 0, 0}, {0, 0, 0}}, {{0, -1e-6f, 0}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},     {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, -90, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 direction = JoystickMath::MoveDir(c.delta);
        EXPECT_NEAR(direction.x, c.direction.x, 1e-5f) << c.delta.x << "," << c.delta.y;
        EXPECT_NEAR(direction.y, c.direction.y, 1e-5f) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(direction.z, 0.0f);
    }
}

}  // namespace
}  // namespace qk::main
