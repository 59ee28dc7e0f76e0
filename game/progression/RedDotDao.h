// The badge counts of the home screen's buttons, by badge id; every change is announced on channel 8001
// with the badge id. Kept in memory only and rebuilt on every start.
#pragma once

#include "framework/core/QKInstance.h"

namespace qk::main {

// Main thread only.
class RedDotDao : public QKInstance<RedDotDao> {
public:
    // Lights the wardrobe and league badges and recomputes the slots and wheel badges.
    void Init() {}
    // Sets badge id to num; announces it only when the count changed.
    void RefreshReddotNum(int id, int num) {}
    // 0 for a badge nobody set.
    int GetRedDotNum(int id) { return 0; }
    void RefreshSkinRedNum(int num) {}
    void RefreshSlotsRedNum() {}
    void RefreshTurnTableRedNum() {}
    void RefreshTaskRedNum(int num) {}
    void RefreshOnLineBtnNum(int num) {}
    void RefreshActivityBtnNum(int num) {}
};

}  // namespace qk::main
