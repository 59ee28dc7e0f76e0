// The two small records the player service keeps beside the player record: the switches of the
// settings screen ("SettingData") and the upgrade levels of the in-battle power-ups ("BuffData").
#pragma once

#include <deque>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

struct SettingData {
    bool EnableInterface = false;  // a battle after the tutorial shows mini map, mini ranking and item icons
    bool EnableOverlay = false;    // the dark mask image of the home and battle screens is shown
    bool EnableJoystick = false;   // read when the joystick places itself

    // A new record: all three switches on.
    static SettingData NewRecord() { return SettingData{true, true, true}; }

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("EnableInterface", r.EnableInterface);
        member("EnableOverlay", r.EnableOverlay);
        member("EnableJoystick", r.EnableJoystick);
    }
};

// One power-up's upgrade.
struct BuffVO {
    static constexpr int MaxLevel = 10;

    int ID = 0;          // prop id (prop table row)
    int Level = 0;       // upgrade level 0..10
    int CurrentExp = 0;  // always 0

    BuffVO() = default;  // for reading saved lists
    BuffVO(int id, int level, int currentExp) : ID(id), Level(level), CurrentExp(currentExp) {}

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("ID", r.ID);
        member("Level", r.Level);
        member("CurrentExp", r.CurrentExp);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("Level", r.Level, 0, MaxLevel);
    }
};

struct BuffData {
    // One entry per power-up, in the prop table's order. A deque: the upgrade rows hold entries and read
    // their levels live, so an entry keeps its address when others are added.
    std::deque<BuffVO> BuffVOList;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("BuffVOList", r.BuffVOList);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("BuffVOList", r.BuffVOList);
    }
};

}  // namespace qk::main
