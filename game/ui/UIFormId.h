// The ids of the game's forms: the keys of the UI form table. A form id's name is written into logs.
#pragma once

#include <string>

namespace qk::main {

enum class UIFormId : int {
    None = 0,
    HomeForm = 100,
    JoystickForm = 101,
    LoadingForm = 102,  // the battle loading and matching screen
    MiniMapForm = 103,
    BattleForm = 104,  // the battle HUD
    BuffIconItem = 105,
    MiniRankingForm = 107,
    MiniRankingItem = 108,
    MiniItem = 109,
    RebornForm = 111,
    CountingForm = 112,
    SettingForm = 113,
    ShopForm = 114,
    ShopItem = 115,
    WardrobeForm = 116,
    CultivateForm = 118,
    CustomizeForm = 119,
    CustomizeItem = 120,
    FaceForm = 121,
    FaceItem = 122,
    BoxRewardForm = 123,
    StatisticsForm = 126,
    SlotsRewardForm = 128,
    GameSelectForm = 129,
    TimeUpForm = 130,
    RankingForm = 134,
    SignInForm = 135,
    GuideForm = 136,
    MsgDialogForm = 137,  // the toast
    GradeForm = 138,
    ChristmasPurchaseForm = 139,
    ChristmasRewardForm = 140,
    RewardForm = 141,
    TurnTableForm = 142,
    TeamRankingForm = 144,
    PrivacyForm = 145,
    SevenDayTaskForm = 146,
    SnakeShowForm = 147,
    TryUseForm = 150,
    BackHomeForm = 151,
    InformationForm = 153,
    RankForm = 154,
    CongratulationsForm = 155,
    ChallengeForm = 156,
    ChallengePopupForm = 157,  // a challenge's progress pop-up
    CurrencyRewardForm = 159,
    HalloweenForm = 161,
    UnlockSkinForm = 162,
    UnlockForm = 163,
    RewardSkinForm = 166,
    FirstChargeForm = 167,
    MiniMapRoundForm = 170,
    CountingWinForm = 171,
    PopNotice = 172,
    ActivityForm = 181,
    VIPForm = 182,
    ActivityBoxRewardForm = 183,
    ActivitySignInForm = 184,
    QuestionnaireForm = 185,
    SpecialRewardForm = 186,
    GMForm = 1000,
};

// The enumerator's name ("MsgDialogForm"); the number in decimal for a value the enumeration lacks.
std::string UIFormIdName(int id);
inline std::string UIFormIdName(UIFormId id) { return UIFormIdName(static_cast<int>(id)); }

}  // namespace qk::main
