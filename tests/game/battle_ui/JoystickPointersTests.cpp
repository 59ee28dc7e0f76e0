// The joystick's two finger slots as a script of downs and ups: the first free slot is taken, a third
// finger is not recorded, each slot is freed by its own finger only, and a reset frees both.
#include <gtest/gtest.h>

#include "game/battle_ui/JoystickPointers.h"

namespace qk::main {
namespace {

TEST(JoystickPointers, SteerAndBoostSlotsFollowTheirOwnFingers) {
    enum class Step { Down, Up, Reset };
    struct Case {
        Step step;
        int pointer;
        JoystickSlot slot;  // the slot the down took, or the slot the up freed
        const char* what;
    };
    const Case script[] = {
        {Step::Down, -1, JoystickSlot::Steer, "the mouse steers"},
        {Step::Down, 0, JoystickSlot::Boost, "a second pointer boosts"},
        {Step::Down, 1, JoystickSlot::None, "a third is not recorded"},
        {Step::Up, 1, JoystickSlot::None, "its up changes nothing"},
        {Step::Up, -1, JoystickSlot::Steer, "steering ends, boosting goes on"},
        {Step::Down, 1, JoystickSlot::Steer, "the next finger steers"},
        {Step::Down, 2, JoystickSlot::None, "both slots are taken again"},
        {Step::Up, 0, JoystickSlot::Boost, "boosting ends"},
        {Step::Down, 2, JoystickSlot::Boost, "the next finger boosts"},
        {Step::Reset, 0, JoystickSlot::None, "a restart frees both"},
        {Step::Up, 1, JoystickSlot::None, "an up after the reset changes nothing"},
        {Step::Down, 2, JoystickSlot::Steer, "the first finger down steers again"},
    };
    JoystickPointers pointers;
    for (const Case& c : script) {
        switch (c.step) {
            case Step::Down: EXPECT_EQ(pointers.Down(c.pointer), c.slot) << c.what; break;
            case Step::Up: {
                const JoystickSlot slot = pointers.SlotOf(c.pointer);
                EXPECT_EQ(slot, c.slot) << c.what;
                if (slot == JoystickSlot::Steer) pointers.FreeSteer();
                if (slot == JoystickSlot::Boost) pointers.FreeBoost();
                EXPECT_EQ(pointers.SlotOf(c.pointer), JoystickSlot::None) << c.what;
                break;
            }
            case Step::Reset: pointers.Reset(); break;
        }
    }
    EXPECT_EQ(pointers.mInput1, 2);
    EXPECT_FALSE(pointers.mInput2.has_value());
}

}  // namespace
}  // namespace qk::main
