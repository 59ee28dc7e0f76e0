// The game-wide notification channels of QKNotification and the keys pushed on each: listeners
// subscribe to a channel id and act only on their own keys.
#pragma once

#include <string_view>

#include "framework/core/QKConfigComponent.h"

namespace qk::main::Constant {

// Channel ids share the event component's number space with the event classes (GameEventIds.h) and
// the framework's own events. A channel without keys is pushed with an empty key. New channels take
// numbers outside those below and outside 1000-1003, 2002, 4000, 4001, 5000 and 5001, which older
// code declared.
struct Notification {
    // Home screens. Payload none, except HomeShowCoinEffect and HomeShowPropEffect (a CoinEffectData
    // value: coins, or goods icons, to fly in).
    static constexpr int EventId_Home = 6000;
    static constexpr std::string_view HomeCoinEat = "HomeCoinEat";
    static constexpr std::string_view HomeUIShow = "HomeUIShow";
    static constexpr std::string_view RefreshActivityInfo = "RefreshActivityInfo";
    static constexpr std::string_view HomeGetChristmas = "HomeGetChristmas";
    static constexpr std::string_view HomeShowCoinEffect = "HomeShowCoinEffect";
    static constexpr std::string_view HomeShowPropEffect = "HomeShowPropEffect";
    static constexpr std::string_view RefreshPlayerInfo = "RefreshPlayerInfo";
    static constexpr std::string_view RefreshTestAdInfo = "RefreshTestAdInfo";
    static constexpr std::string_view ChangeMaskStatus = "ChangeMaskStatus";

    // The home-screen snake. HomeCoinCreate: the world position (engine::Vector3).
    static constexpr int EventId_HomeSnake = 6001;
    static constexpr std::string_view HomeCoinCreate = "HomeCoinCreate";

    // Declared; nothing is pushed.
    static constexpr int EventId_Slot = 6002;
    static constexpr std::string_view SlotPlayTimeChange = "SlotPlayTimeChange";

    // Goods added or taken; no key, payload the goods id (int).
    static constexpr int EventId_Goods = 6003;

    // Battle. Payload int: the kill count, the event-item total, a localisation text id, and 5.
    static constexpr int EventId_Battle = 6004;
    static constexpr std::string_view RefreshBattleDataKill = "RefreshBattleDataKill";
    static constexpr std::string_view RefreshBattleDataDuck = "RefreshBattleDataDuck";
    static constexpr std::string_view ShowAchievementTip = "ShowAchievementTip";
    static constexpr std::string_view EatInvincibleProp = "EatInvincibleProp";

    // Seven-day tasks. SevenDayTask: none, or the selected task id (int).
    static constexpr int EventId_SevenDayTaskId = 6005;
    static constexpr std::string_view SevenDayTask = "SevenDayTask";
    static constexpr std::string_view SevenDayBox = "SevenDayBox";

    // Wardrobe. TryUseStart carries a bool; the face, decoration, reaction and tag keys an int (item
    // index or row id); the others nothing.
    static constexpr int EventId_WardrobeForm = 6006;
    static constexpr std::string_view ChangeSkin = "ChangeSkin";
    static constexpr std::string_view SelectSkin = "SelectSkin";
    static constexpr std::string_view BuySkin = "BuySkin";
    static constexpr std::string_view UseSkin = "UseSkin";
    static constexpr std::string_view ResetHomeSnake = "ResetHomeSnake";
    static constexpr std::string_view TryUseFinish = "TryUseFinish";
    static constexpr std::string_view CustomizeSkin = "CustomizeSkin";
    static constexpr std::string_view TryUseStart = "TryUseStart";
    static constexpr std::string_view ChangeShowFace = "ChangeShowFace";
    static constexpr std::string_view ChangeSelectFace = "ChangeSelectFace";
    static constexpr std::string_view SelectDecorate = "SelectDecorate";
    static constexpr std::string_view UseDecorate = "UseDecorate";
    static constexpr std::string_view SelectReaction = "SelectReaction";
    static constexpr std::string_view SelectReactionGroup = "SelectReactionGroup";
    static constexpr std::string_view ChangeTag = "ChangeTag";

    // Declared; nothing is pushed (the event forms subscribe).
    static constexpr int EventId_ScoreGainForm = 6007;
    static constexpr std::string_view RefreshData = "RefreshData";
    static constexpr int EventId_ShowGoldEffect = 6008;
    static constexpr std::string_view HomeCoin = "HomeCoin";
    static constexpr std::string_view TaskCoin = "TaskCoin";
    static constexpr std::string_view ChallengeCoin = "ChallengeCoin";
    static constexpr std::string_view SlotsCoin = "SlotsCoin";
    static constexpr std::string_view TurnTableCoin = "TurnTableCoin";
    static constexpr std::string_view StarterCoin = "StarterCoin";
    static constexpr std::string_view CountingCoin = "CountingCoin";
    static constexpr std::string_view BattlePassCoin = "BattlePassCoin";
    static constexpr std::string_view ShopCoin = "ShopCoin";

    // Seasonal event forms. Payload: the sign-in item's data record.
    static constexpr int EventId_ActivityForm = 6009;
    static constexpr std::string_view SelectSignInItem = "SelectSignInItem";

    // House ads and the questionnaire. Payload: the question key (int).
    static constexpr int EventId_TestAd = 6010;
    static constexpr std::string_view RefreshQuestionnaireForm = "RefreshQuestionnaireForm";

    // Settings. SelectLanguage: the language row id (int).
    static constexpr int EventId_Setting = 7000;
    static constexpr std::string_view SelectLanguage = "SelectLanguage";
    static constexpr std::string_view RefreshLanguage = "RefreshLanguage";

    // Map buffs. AddBuff and RemoveBuff carry the map buff record; RemoveBuff is pushed at once
    // (PushNow) so that listeners still read the record before the map service releases it.
    static constexpr int EventId_RefreshBuff = 7001;
    static constexpr std::string_view RefreshBuff = "RefreshBuff";
    static constexpr std::string_view AddBuff = "AddBuff";
    static constexpr std::string_view ClearBuff = "ClearBuff";
    static constexpr std::string_view RemoveBuff = "RemoveBuff";

    // Mini maps. The mark keys carry an entity id (int); MiniMapRefreshData is pushed at once.
    static constexpr int EventId_MiniMap = 7002;
    static constexpr std::string_view AddMark = "AddMark";
    static constexpr std::string_view RemoveMark = "RemoveMark";
    static constexpr std::string_view AddKillMark = "AddKillMark";
    static constexpr std::string_view MiniMapRefreshData = "MiniMapRefreshData";

    // Red dots; no key, payload the red-dot id (int).
    static constexpr int EventId_RefreshRedData = 8001;

    // Challenges. RefreshChallengePopupForm: the challenge item's data record.
    static constexpr int EventId_Challenge = 9000;
    static constexpr std::string_view RefreshChallengeForm = "RefreshChallengeForm";
    static constexpr std::string_view RefreshChallengePopupForm = "RefreshChallengePopupForm";

    // Declared; nothing is pushed.
    static constexpr int EventId_BattlePass = 9001;
    static constexpr std::string_view GetBattlePassReward = "GetBattlePassReward";

    // The framework layer's language notice (no payload), heard by every open form.
    static constexpr int EventId_Language = QKConfigComponent::LanguageNotificationId;
    static constexpr std::string_view Language = QKConfigComponent::LanguageNotificationKey;
};

}  // namespace qk::main::Constant
