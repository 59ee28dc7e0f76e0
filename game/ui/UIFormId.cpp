// Form id names for the logs.
#include "game/ui/UIFormId.h"

#include <string_view>

namespace qk::main {

// Turns a form id into text for the logs by scanning a fixed table and returning the name in the
// first row that carries the id. An id without a row comes back as its decimal number, so a caller
// gets printable text for whatever int it passes. The header's overload for the enumeration casts
// to int and ends up here.
std::string UIFormIdName(int id) {
    struct Named {
        int id;
        std::string_view name;
    };
    // Nothing ties these rows to UIFormId at compile time: a new enumerator needs its row added by
    // hand, or the logs show its bare number. The ids have gaps (105 is followed by 107), so an id
    // cannot index the table.
    static constexpr Named kNames[] = {
        {0, "None"},
        {100, "HomeForm"},
        {101, "JoystickForm"},
        {102, "LoadingForm"},
        {103, "MiniMapForm"},
        {104, "BattleForm"},
        {105, "BuffIconItem"},
        {107, "MiniRankingForm"},
        {108, "MiniRankingItem"},
        {109, "MiniItem"},
        {111, "RebornForm"},
        {112, "CountingForm"},
        {113, "SettingForm"},
        {114, "ShopForm"},
        {115, "ShopItem"},
        {116, "WardrobeForm"},
        {118, "CultivateForm"},
        {119, "CustomizeForm"},
        {120, "CustomizeItem"},
        {121, "FaceForm"},
        {122, "FaceItem"},
        {123, "BoxRewardForm"},
        {126, "StatisticsForm"},
        {128, "SlotsRewardForm"},
        {129, "GameSelectForm"},
        {130, "TimeUpForm"},
        {134, "RankingForm"},
        {135, "SignInForm"},
        {136, "GuideForm"},
        {137, "MsgDialogForm"},
        {138, "GradeForm"},
        {139, "ChristmasPurchaseForm"},
        {140, "ChristmasRewardForm"},
        {141, "RewardForm"},
        {142, "TurnTableForm"},
        {144, "TeamRankingForm"},
        {145, "PrivacyForm"},
        {146, "SevenDayTaskForm"},
        {147, "SnakeShowForm"},
        {150, "TryUseForm"},
        {151, "BackHomeForm"},
        {153, "InformationForm"},
        {154, "RankForm"},
        {155, "CongratulationsForm"},
        {156, "ChallengeForm"},
        {157, "ChallengePopupForm"},
        {159, "CurrencyRewardForm"},
        {161, "HalloweenForm"},
        {162, "UnlockSkinForm"},
        {163, "UnlockForm"},
        {166, "RewardSkinForm"},
        {167, "FirstChargeForm"},
        {170, "MiniMapRoundForm"},
        {171, "CountingWinForm"},
        {172, "PopNotice"},
        {181, "ActivityForm"},
        {182, "VIPForm"},
        {183, "ActivityBoxRewardForm"},
        {184, "ActivitySignInForm"},
        {185, "QuestionnaireForm"},
        {186, "SpecialRewardForm"},
        {1000, "GMForm"},
    };
    for (const Named& named : kNames)
        if (named.id == id) return std::string(named.name);
    // Reached when no row matched: 106 gives "106".
    return std::to_string(id);
}

}  // namespace qk::main
