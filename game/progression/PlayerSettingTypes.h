// The choices of the settings screen as the player service takes them: which switch a row flips, and
// the food sets a player can pick (a food row's Type holds one of them).
#pragma once

namespace qk::main {

// A row of the settings screen's switch list.
enum class SettingType : int {
    Music = 0,      // "Setting.MusicMuted"
    Sounds = 1,     // "Setting.SoundMuted" with "Setting.UISoundMuted"
    Interface = 2,  // SettingData.EnableInterface
    Overlay = 3,    // SettingData.EnableOverlay
    Joystick = 4,   // SettingData.EnableJoystick
    Shock = 5,      // "VibrateSwitch"
};

// There is no set 5.
enum class FoodType : int {
    Cake = 0,
    Vegetables = 1,
    Fruits = 2,
    Pumpkin = 3,
    Christmas = 4,
    Summer = 6,
};

}  // namespace qk::main
