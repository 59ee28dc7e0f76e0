// One raw input event as the window layer or an input script hands it to Input, before the frame
// turns the queue into per-frame state. Plain value; positions are screen pixels, origin bottom-left, y up.
#pragma once

#include <cstdint>

#include "runtime/engine/input/KeyCode.h"
#include "runtime/engine/math/Vector2.h"

namespace engine {

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int MouseButtonCount = 3;

enum class InputEventType : std::uint8_t {
    TouchDown,        // Finger, Position
    TouchMove,        // Finger, Position
    TouchUp,          // Finger, Position
    TouchCancel,      // Finger: the system took the finger away (no click)
    MouseMove,        // Position
    MouseButtonDown,  // Button
    MouseButtonUp,    // Button
    Scroll,           // Delta: wheel steps, x to the right, y away from the user
    KeyDown,          // Key
    KeyUp,            // Key
    FocusLost,        // releases every key and button and cancels every touch
};

struct InputEvent {
    InputEventType Type = InputEventType::MouseMove;
    // The source's name for a finger (SDL's finger id, or the number in an input script). Input turns
    // it into a small touch id; the two are not the same number.
    std::int64_t Finger = 0;
    Vector2 Position;
    Vector2 Delta;
    MouseButton Button = MouseButton::Left;
    KeyCode Key = KeyCode::None;

    static constexpr InputEvent Touch(InputEventType type, std::int64_t finger, Vector2 position) {
        InputEvent e = OfType(type);
        e.Finger = finger;
        e.Position = position;
        return e;
    }
    static constexpr InputEvent MouseMoveTo(Vector2 position) {
        InputEvent e = OfType(InputEventType::MouseMove);
        e.Position = position;
        return e;
    }
    static constexpr InputEvent ButtonDown(MouseButton b) { return WithButton(InputEventType::MouseButtonDown, b); }
    static constexpr InputEvent ButtonUp(MouseButton b) { return WithButton(InputEventType::MouseButtonUp, b); }
    static constexpr InputEvent ScrollBy(Vector2 delta) {
        InputEvent e = OfType(InputEventType::Scroll);
        e.Delta = delta;
        return e;
    }
    static constexpr InputEvent KeyDown(KeyCode key) { return WithKey(InputEventType::KeyDown, key); }
    static constexpr InputEvent KeyUp(KeyCode key) { return WithKey(InputEventType::KeyUp, key); }
    static constexpr InputEvent LostFocus() { return OfType(InputEventType::FocusLost); }

private:
    static constexpr InputEvent OfType(InputEventType type) {
        InputEvent e;
        e.Type = type;
        return e;
    }
    static constexpr InputEvent WithButton(InputEventType type, MouseButton button) {
        InputEvent e = OfType(type);
        e.Button = button;
        return e;
    }
    static constexpr InputEvent WithKey(InputEventType type, KeyCode key) {
        InputEvent e = OfType(type);
        e.Key = key;
        return e;
    }
};

}  // namespace engine
