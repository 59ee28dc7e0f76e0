// SDL's events turned into Input's raw events: the only input file that knows SDL, so that the rest
// of input builds and tests without a window. SDL's y axis points down; ours points up.
#include <SDL.h>

#include "runtime/engine/input/Input.h"

namespace engine {
namespace {

// Letters, digits, keypad 1 to 9 and F1 to F12 are mapped by their offset from the first key of
// the run, so 'c' gives A + 2 = C. This holds only while KeyCode lists each run unbroken and in
// SDL's order; inserting a key inside one would shift the keys after it without a compile error.
// Anything unmapped gives None, which HandleSdlEvent drops.
KeyCode KeyCodeFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    // SDL numbers keypad 0 after keypad 9, so this run starts at 1 and the zero key has its own
    // case in the switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key reads as Escape
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// A switch rather than a cast, because SDL counts left, middle, right while MouseButton counts
// Left, Right, Middle. For other buttons, such as side buttons, it returns false and leaves `out`
// unwritten.
bool ButtonFromSdl(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}

}  // namespace

// One SDL event becomes zero, one or two queued events. Positions use the screen size and pixel
// scale held at the time of the call, so those must be current before events are passed in.
void Input::HandleSdlEvent(const SDL_Event& event) {
    // Window points (top-left origin, y down) to drawable pixels (bottom-left origin, y up).
    auto fromWindow = [this](int x, int y) {
        // The y value is scaled before the subtraction because the height is already in pixels:
        // with 2 pixels per point and a height of 1440, window point (100, 50) becomes (200,
        // 1340).
        return Vector2{static_cast<float>(x) * m_PixelsPerPoint,
                       static_cast<float>(m_ScreenHeight) - static_cast<float>(y) * m_PixelsPerPoint};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // already seen as a finger
            Queue(InputEvent::MouseMoveTo(fromWindow(event.motion.x, event.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button;
            // `button` has no value until ButtonFromSdl succeeds, so nothing below may run when it
            // fails. Mouse events SDL makes from touches are dropped, or one tap would count as
            // both a finger and a click.
            if (event.button.which == SDL_TOUCH_MOUSEID || !ButtonFromSdl(event.button.button, button)) return;
            // The position is queued before the button so that the press or release takes place
            // where it happened, even if no motion event came first.
            Queue(InputEvent::MouseMoveTo(fromWindow(event.button.x, event.button.y)));
            Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown(button) : InputEvent::ButtonUp(button));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped wheel SDL reports the opposite sign; negating it keeps positive y
            // meaning away from the user.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Queue(InputEvent::ScrollBy({event.wheel.preciseX * sign, event.wheel.preciseY * sign}));
            return;
        }
        // The fractions are multiplied by the pixel size directly, without the points scale:
        // (0.25, 0.25) on a 1280 x 720 screen becomes (320, 540).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window, y down.
            const Vector2 position{event.tfinger.x * static_cast<float>(m_ScreenWidth),
                                   (1.0f - event.tfinger.y) * static_cast<float>(m_ScreenHeight)};
            const InputEventType type = event.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                                        : event.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                                     : InputEventType::TouchMove;
            Queue(InputEvent::Touch(type, event.tfinger.fingerId, position));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return;  // held keys are state, not a stream of presses
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return;
            Queue(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            return;
        }
        case SDL_WINDOWEVENT:
            // One event lets go of everything held, so a key released while another window has the
            // focus does not stay down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Queue(InputEvent::LostFocus());
            return;
        default: return;
    }
}

}  // namespace engine
