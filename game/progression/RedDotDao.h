// The badge counts of the home screen's buttons, by badge id; every change is announced on channel 8001
// with the badge id. Kept in memory only and rebuilt on every start.
#pragma once

#include <map>
#include <optional>

#include "framework/core/QKInstance.h"

namespace qk::main {

// Main thread only. Notices are queued (QKNotification::Push), so badge components read the new count
// after the setting call has returned. Badges: 1001 wardrobe, 1002 slots, 1004 lucky wheel, 1005
// seven-day tasks, 1006 online-time reward, 1007 rank league, 1008 challenges, 1009 event button, 1010
// event sign-in.
class RedDotDao : public QKInstance<RedDotDao> {
public:
    static constexpr int SkinBadge = 1001;
    static constexpr int SlotsBadge = 1002;
    static constexpr int TurnTableBadge = 1004;
    static constexpr int TaskBadge = 1005;
    static constexpr int OnLineBtnBadge = 1006;
    static constexpr int RankBadge = 1007;
    static constexpr int ActivityBtnBadge = 1009;

    // Public so that tests can make their own; the game uses Instance().
    RedDotDao() = default;

    // Lights the wardrobe and league badges and recomputes the slots and wheel badges; needs the goods
    // counts and the player record loaded.
    void Init();
    // Sets badge id to num; announces it only when the badge had no count or a different one.
    void RefreshReddotNum(int id, int num);
    // 0 for a badge nobody set (which then holds 0, unannounced).
    int GetRedDotNum(int id);
    void RefreshSkinRedNum(int num) { RefreshReddotNum(SkinBadge, num); }
    // 1 while a slots ticket is held or once the game clock reaches the player's slotsRegainTime.
    void RefreshSlotsRedNum();
    // 1 while a wheel spin is held or once the game clock reaches the player's mLuckWheelNextAdTime.
    void RefreshTurnTableRedNum();
    void RefreshTaskRedNum(int num) { RefreshReddotNum(TaskBadge, num); }
    void RefreshOnLineBtnNum(int num) { RefreshReddotNum(OnLineBtnBadge, num); }
    void RefreshActivityBtnNum(int num) { RefreshReddotNum(ActivityBtnBadge, num); }

private:
    std::optional<std::map<int, int>> mReddotNumDict;  // badge id -> count; made on first need
};

}  // namespace qk::main
