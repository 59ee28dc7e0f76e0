// The joystick's two finger slots: the first finger down steers, the second boosts, a third is not
// recorded; each slot is freed by its own finger's up (or by a reset).
#pragma once

#include <optional>

namespace qk::main {

enum class JoystickSlot { None, Steer, Boost };

// Plain state, main thread only.
class JoystickPointers {
public:
    // The slot the new pointer takes: steering when free, else boosting when free, else none.
    JoystickSlot Down(int pointerId);
    // The slot the pointer holds (none for a pointer the joystick does not follow).
    JoystickSlot SlotOf(int pointerId) const;
    void FreeSteer() { mInput1.reset(); }
    void FreeBoost() { mInput2.reset(); }
    void Reset() {
        mInput1.reset();
        mInput2.reset();
    }

    std::optional<int> mInput1;  // pointer id of the steering finger
    std::optional<int> mInput2;  // pointer id of the boosting finger
};

}  // namespace qk::main
