// Input's per-frame state: key and button edges, touch ids with multi-touch on and off, the SDL
// translation (y flip, made-up mouse events, key repeat).
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/engine/input/Input.h"

namespace engine {
namespace {

using Events = std::vector<InputEvent>;

// One frame of the edge test: the key events to queue, then what the down, held and up queries
// must answer after BeginFrame.
struct EdgeStep {
    Events events;
    bool down, held, up;
};

// Keys and mouse buttons share one edge rule; each step drives both the same way.
TEST(Input, KeyAndButtonEdgesAcrossFrames) {
    const InputEvent keyDown = InputEvent::KeyDown(KeyCode::Space), keyUp = InputEvent::KeyUp(KeyCode::Space);
    const InputEvent down = InputEvent::ButtonDown(MouseButton::Right), up = InputEvent::ButtonUp(MouseButton::Right);
    // In each row the first list holds the button events and the EdgeStep holds the matching key
    // events. All rows run on one Input, so held state carries over from row to row. A tap within
    // one frame reports both edges while held is already false.
    const std::vector<std::pair<Events, EdgeStep>> steps = {
        {{down}, {{keyDown}, true, true, false}},
        {{}, {{}, false, true, false}},
        {{down}, {{keyDown}, false, true, false}},  // a second down while held is no new press
        {{up}, {{keyUp}, false, false, true}},
        {{}, {{}, false, false, false}},
        {{up}, {{keyUp}, false, false, false}},  // up while not held is nothing
        {{down, up}, {{keyDown, keyUp}, true, false, true}},  // a tap within one frame
    };
    Input input;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [buttonEvents, step] = steps[i];
        for (const InputEvent& e : step.events) input.Queue(e);
        for (const InputEvent& e : buttonEvents) input.Queue(e);
        // Queued events take effect here; the queries below then answer for this frame.
        input.BeginFrame();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(input.GetKeyDown(KeyCode::Space), step.down);
        EXPECT_EQ(input.GetKey(KeyCode::Space), step.held);
        EXPECT_EQ(input.GetKeyUp(KeyCode::Space), step.up);
        EXPECT_EQ(input.GetMouseButtonDown(MouseButton::Right), step.down);
        EXPECT_EQ(input.GetMouseButton(MouseButton::Right), step.held);
        EXPECT_EQ(input.GetMouseButtonUp(MouseButton::Right), step.up);
        // A key that got no events must stay untouched by those of another.
        EXPECT_FALSE(input.GetKey(KeyCode::Return));
    }
}

// Down and Up use the same fixed point; only MoveTo takes another x.
InputEvent Down(std::int64_t finger) { return InputEvent::Touch(InputEventType::TouchDown, finger, {10, 10}); }
InputEvent MoveTo(std::int64_t finger, float x) {
    return InputEvent::Touch(InputEventType::TouchMove, finger, {x, 10});
}
InputEvent Up(std::int64_t finger) { return InputEvent::Touch(InputEventType::TouchUp, finger, {10, 10}); }

// "id+phase" per pointer, in list order: B began, M moved, S stationary, E ended, C canceled;
// a trailing '*' marks a press within this frame that already ended.
std::string Describe(const Input& input) {
    std::string text;
    for (const Pointer& p : input.Pointers()) {
        if (!text.empty()) text += ' ';
        // The phase value is used as an index into the letters, so this relies on the enum running
        // began, moved, stationary, ended, canceled from 0. Reordering the enum would change the
        // text without a compile error.
        text += std::to_string(p.Id) + "BMSEC"[static_cast<int>(p.Phase)];
        if (p.PressedThisFrame && p.IsUp()) text += '*';
    }
    return text;
}

// One frame of input and the Describe text expected after it. An empty multiTouchBefore leaves the
// setting as it was.
struct PointerFrame {
    std::optional<bool> multiTouchBefore;
    Events events;
    const char* expected;
};

struct PointerCase {
    const char* name;
    std::vector<PointerFrame> frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerIds : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerIds, FollowFingers) {
    Input input;
    int frame = 0;
    for (const PointerFrame& f : GetParam().frames) {
        // The switch comes before the frame's events and BeginFrame, so touches it cancels show up
        // in that same frame, as in "0S 1C 2C".
        if (f.multiTouchBefore) input.SetMultiTouchEnabled(*f.multiTouchBefore);
        for (const InputEvent& e : f.events) input.Queue(e);
        input.BeginFrame();
        EXPECT_EQ(Describe(input), f.expected) << "frame " << frame;
        ++frame;
    }
}

// Ids follow landing order, not finger numbers: 700 lands before 300 and gets 0. When 700 lifts,
// id 0 is still listed as ended for that frame, so only a finger landing in a later frame, here
// 900, can take it. A canceled or ignored finger stays out of the list, and its later moves and
// lift change nothing. The mouse is listed first even when a touch was queued before it. The
// lambda turns case names into test names, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Input, PointerIds,
    testing::Values(
        PointerCase{"LowestFreeIdInLandingOrder",
                    {{{}, {Down(700), Down(300)}, "0B 1B"},
                     {{}, {MoveTo(300, 50)}, "0S 1M"},
                     {{}, {Up(700)}, "0E 1S"},
                     {{}, {Down(900)}, "0B 1S"}}},
        PointerCase{"EndedIdNotReusedInItsFrame",
                    {{{}, {Down(1)}, "0B"}, {{}, {Up(1), Down(2)}, "0E 1B"}, {{}, {}, "1S"}}},
        PointerCase{"TapWithinOneFrame", {{{}, {Down(1), Up(1)}, "0E*"}, {{}, {}, ""}}},
        PointerCase{"MultiTouchOffCountsFirstOnly",
                    {{false, {Down(1), Down(2)}, "0B"},
                     {{}, {Up(1)}, "0E"},
                     {{}, {MoveTo(2, 40)}, ""},  // the second finger stays ignored until it lifts
                     {{}, {Down(3)}, "0B"},
                     {{}, {Up(2)}, "0S"}}},
        PointerCase{"SwitchingOffCancelsLaterTouches",
                    {{true, {Down(1), Down(2), Down(3)}, "0B 1B 2B"},
                     {false, {}, "0S 1C 2C"},
                     {{}, {MoveTo(2, 80)}, "0S"},
                     {{}, {Up(2), Up(1)}, "0E"}}},
        PointerCase{"FocusLossCancels",
                    {{{}, {Down(1)}, "0B"}, {{}, {InputEvent::LostFocus()}, "0C"}, {{}, {Up(1)}, ""}}},
        PointerCase{"MouseIsPointerMinusOneBeforeTouches",
                    {{{}, {Down(5), InputEvent::MouseMoveTo({3, 4}), InputEvent::ButtonDown(MouseButton::Left)},
                      "-1B 0B"},
                     {{}, {InputEvent::MouseMoveTo({6, 4})}, "-1M 0S"},
                     {{}, {InputEvent::ButtonUp(MouseButton::Left)}, "-1E 0S"},
                     {{}, {}, "0S"}}}),
    [](const testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST(Input, PointerCarriesPositionsAndTouchListSkipsMouse) {
    Input input;
    input.Queue(InputEvent::MouseMoveTo({1, 1}));
    input.Queue(InputEvent::ButtonDown(MouseButton::Left));
    input.Queue(InputEvent::Touch(InputEventType::TouchDown, 9, {100, 200}));
    input.BeginFrame();
    // Queued after the first BeginFrame, the move belongs to the second frame. Delta is measured
    // from the previous frame, (130 - 100, 160 - 200) = (30, -40), while PressPosition keeps the
    // landing point.
    input.Queue(InputEvent::Touch(InputEventType::TouchMove, 9, {130, 160}));
    input.BeginFrame();
    // The mouse button is also down, yet only the finger counts as a touch. The assertion guards
    // the dereference below.
    ASSERT_EQ(input.TouchCount(), 1);
    const Pointer touch = *input.GetTouch(0);
    EXPECT_EQ(touch.Id, 0);
    EXPECT_EQ(touch.Position, Vector2(130, 160));
    EXPECT_EQ(touch.Delta, Vector2(30, -40));
    EXPECT_EQ(touch.PressPosition, Vector2(100, 200));
    EXPECT_FALSE(input.GetTouch(1));
    EXPECT_TRUE(input.FindPointer(MousePointerId));
}

TEST(Input, SdlEventsFlipYAndSkipMadeUpMouseAndRepeats) {
    Input input;
    input.SetScreenSize(2000, 1000, 2.0f);  // a 1000 x 500 point window at double density
    // Zeroed events leave the mouse id and the repeat count at 0, so they read as a real mouse and
    // a first press until a field is set.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    input.HandleSdlEvent(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: must not press a second time
    e.button.button = SDL_BUTTON_RIGHT;
    input.HandleSdlEvent(e);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    input.HandleSdlEvent(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    input.HandleSdlEvent(key);
    input.BeginFrame();
    // This repeat is queued after BeginFrame, so the checks just below still see the first press;
    // the next BeginFrame takes it in.
    key.key.repeat = 1;
    input.HandleSdlEvent(key);
    // Mouse positions arrive in points from the top: x is 100 * 2 = 200 and y is 1000 - 50 * 2 =
    // 900.
    EXPECT_EQ(input.MousePosition(), Vector2(200, 900));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
    // SDL gives finger positions as fractions of the window, so the density plays no part: 0.25 *
    // 2000 = 500 and (1 - 0.25) * 1000 = 750.
    EXPECT_EQ(input.GetTouch(0)->Position, Vector2(500, 750));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));  // the repeat was not a new press
    EXPECT_TRUE(input.GetKey(KeyCode::W));
}

}  // namespace
}  // namespace engine
