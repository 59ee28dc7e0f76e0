// The two finger slots of the joystick.
#include "game/battle_ui/JoystickPointers.h"

namespace qk::main {

// A freed steering slot is filled first: if finger 0 lifts while finger 1 boosts, the next finger
// steers and finger 1 goes on boosting.
JoystickSlot JoystickPointers::Down(int pointerId) {
    if (!mInput1) {
        mInput1 = pointerId;
        return JoystickSlot::Steer;
    }
    if (!mInput2) {
        mInput2 = pointerId;
        return JoystickSlot::Boost;
    }
    return JoystickSlot::None;
}

// An empty slot equals no id.
JoystickSlot JoystickPointers::SlotOf(int pointerId) const {
    if (mInput1 == pointerId) return JoystickSlot::Steer;
    if (mInput2 == pointerId) return JoystickSlot::Boost;
    return JoystickSlot::None;
}

}  // namespace qk::main
