// The ids of the game's forms (UI form table rows) that the battle world and the start-up services
// open, close or ask about.
#pragma once

namespace qk::main {

enum class UIFormId : int {
    HomeForm = 100,
    LoadingForm = 102,  // the battle loading and matching screen
    MiniMapForm = 103,
    BattleForm = 104,  // the battle HUD
    MiniRankingForm = 107,
    RebornForm = 111,
    CountingForm = 112,
    TimeUpForm = 130,
    SignInForm = 135,
    MsgDialogForm = 137,
    ChallengeForm = 156,
    ChallengePopupForm = 157,  // a challenge's progress pop-up
    UnlockForm = 163,
    MiniMapRoundForm = 170,
    CountingWinForm = 171,
};

}  // namespace qk::main
