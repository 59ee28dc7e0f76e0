// The game's entry point to the native SDK: ad placements and rules, purchases, analytics routed by the
// event table, the language switch, channel and version code, the common record, the fixed values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKInstance.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/data/records/CommonData.h"
#include "game/sdk/LanguageType.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {

// Main thread only. Reaches the platform, settings, data tables, localisation and events through the
// registry at the moment of each call. Screens ask for ads here, never at the platform directly.
class SDKManager : public QKInstance<SDKManager> {
public:
    static constexpr std::int64_t InterstitialCooldownMillis = 45000;
    static constexpr int RewardFailedTipTextId = 2601;
    static constexpr int MaxDictionaryRetries = 4;

    // Public so that tests can make their own; the game uses Instance().
    SDKManager() = default;
    ~SDKManager() override;

    // ---- Fixed values of the meta-game (the battle's own live in BattleTuning). Never written by the game.
    int SlotsMaxPlayTime = 1;               // cap of the slot-spin goods (11002)
    int TurnTableMaxPlayTime = 1;           // cap of the wheel-spin goods (11003)
    int UseTurnTableTime = 1;               // wheel spins one turn of the lucky wheel uses
    std::int64_t ChristmasTime = 1640880000000;  // end of the Christmas offer, Unix ms
    int ChristmasCoins = 500;               // coins of the Christmas reward
    int ChristmasRewardSkinId = 41;
    int BattlePassRewardSkinId1 = 46;
    int BattlePassRewardSkinId2 = 47;
    std::vector<int> SevendayTaskRewardSkinId{21, 23, 24};  // skins of the seven-day task box, in order
    int StrterTaskRewardSkinId = 22;        // skin granted with the starter-task goods (12006)
    bool IsMaterialPackage = false;         // true: the battle HUD skips the event items' fly effect

    // ---- Ads.
    std::int64_t mCurrCDTime = 0;  // Unix ms before which no automatic interstitial is asked for; 0 unset
    bool mAllowShowIntAd = true;   // false while the lucky wheel is open

    // A screen's rewarded video: the house ad when it takes the request, else the platform's video when
    // one is ready, else the house reward ad; with neither the callback hears CALL_FALIED at once and
    // the tip 2601 shows. Callers grant a reward only on CALL_SUCCESS of a reward video.
    void ShowRewardAd(std::string_view placeId, PlatformComponentBase::AdCallback callBack);
    // The home screens' automatic interstitial, at most once per cooldown.
    void ShowInterstitialAd();
    // No interstitial shows in this game: the callback runs at once, as after a closed one.
    void ShowInterstitialAd(std::string_view placeId, const std::function<void()>& callBack);
    // time <= 0: a fresh 45 s cooldown from now; otherwise the running cooldown is extended by time
    // (ms), or, when it has ended, ends time ms from now.
    void ChangeInterstitiaTime(std::int64_t time);
    // No native banner shows in this game.
    void ShowNativeBanner(UIFormId uiFormId) {}
    void CloseNativeBanner(UIFormId uiFormId) {}
    void ShowSplashAd();

    // ---- Purchases.
    // The one way a "buy" reaches the store: the platform's purchase of the product, answered once and
    // later; without a platform the callback hears CALL_FALIED at once (logged). Callers grant only on
    // CALL_SUCCESS.
    void Purchase(std::string_view productId, PlatformComponentBase::PurchaseCallback callBack);

    // ---- Analytics.
    // The shared parameters: callers clear it, fill it and pass it to NewOnEventCount.
    std::map<std::string, std::string> ParameDict;

    // The one way game events reach the SDK: to the outlets the event's table row names (the platform's
    // standard call, the Vatu and Pivra outlets); an event without a row is dropped.
    void NewOnEventCount(std::string_view eventName, const std::map<std::string, std::string>& dict);
    // Kept for the callers that still send through them; they reach no outlet.
    void OnEventCount(std::string_view eventId, const std::map<std::string, std::string>& dict) {}
    void OnEventOnce(std::string_view eventId, const std::map<std::string, std::string>& dict) {}
    // "game_result_show" with the mode, the games played and the A/B group, sent for id 22011 only.
    void ResultEvent(int id, int score, int coins, int rank, int kill, int gameDuration);
    // Clears ParameDict and fills the battle's parameters: "kt_mode" (the current mode's analytics name,
    // none for a value outside 1 to 6), "kt_game" (battles played) and "kt_abtest_mode".
    void FillBattleParameters();

    // ---- Language.
    LanguageType mLanguageType = LanguageType::English;  // set by the launch procedure

    // Switches the interface language: a value outside the list means English; the current language
    // changes nothing. The dictionary is read first; only once it has loaded is the language taken and
    // stored under "Setting.Language" (and the forms told to re-read their texts). A dictionary that
    // fails to load brings the previous language's dictionary back (up to MaxDictionaryRetries
    // failures in the run) and leaves the setting untouched.
    void SetLanguage(LanguageType language);
    // "Assets/GameMain/QKResources/Localization/<language>/Dictionaries/Default.<xml|json|bytes>".
    static std::string GetDictionaryAsset(LanguageType language, QKLoadType loadType);
    bool IsSwitchingLanguage() const { return !allow; }
    // The language whose texts a dictionary read takes (the localisation helper asks): while a switch
    // waits for its dictionary the new language, else the current one.
    LanguageType LoadingLanguage() const { return allow ? mLanguageType : m_PendingLanguage; }

    // ---- Build and bookkeeping.
    // Once per instance: the common record, the channel, the run's online minutes.
    void InitSDK();
    std::string GetChannel();
    bool IsQuorvex() { return GetChannel() == "Quorvex"; }
    bool IsGoogleplay() { return GetChannel() == "Googleplay"; }
    int GetVersionCode();

    // The record; none before InitSDK.
    const CommonData* GetCommonData() const { return mData ? &*mData : nullptr; }
    void SaveData();
    void InitCommonData();
    // A daily refresh when the last one was not today.
    void CheckTimer();
    void PassLevel();
    // One-time markers of first screens; nothing when already set or without the record.
    void ChangeFirstLoadingState();
    void FirstEnterBattle();
    void FirstShowReborn();
    void FirstShowCounting();
    void FirstShowHome();
    // Coin milestones after a gain: by the new balance, and by the running total of gains.
    void RefreshCoinNums(int coins);
    void RefreshAllCoinNums(int num);
    // A counted ad result (every result but shown and clicked).
    void AddAdNum(AdsType type);
    void PlayRewardAd();
    void PlayInterstitialAd();
    // 2: the rewarded-ad markers; 3: the interstitial markers.
    void PlayerEvent(int type);
    // Minutes online, counted in the first run only.
    void AddOnLineTime(int time);
    int OnLineTime() const { return onLineTime; }

private:
    // An event table row's outlets, kept from the first event on.
    struct EventRoute {
        bool Firebase = false;
        bool Vatu = false;
        bool Pivra = false;
    };

    // The marker when the record exists and it is not yet set: set, then save.
    void SetMarker(bool CommonData::*marker);
    // The route of the event; none for a name without a row (or before the table is loaded).
    const EventRoute* FindEvent(std::string_view eventName);
    void LoadLanguage(LanguageType language);
    void OnLoadDictionarySuccess(const appfw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const appfw::GameEventArgs& e);
    void StopListening();

    int mVersionCode = 0;
    bool mInit = false;
    std::optional<CommonData> mData;
    int onLineTime = 0;
    std::optional<std::map<std::string, EventRoute, std::less<>>> mEventInfoDict;
    int num = 0;  // failed dictionary loads in the run
    LanguageType m_PendingLanguage = LanguageType::English;  // the language whose dictionary is being read
    bool allow = true;  // no language switch waits for its dictionary
    std::string mChannel;
    RegisteredRef<appfw::EventComponent> m_ListeningTo;  // the registered component the switch listens on
    appfw::EventToken m_SuccessToken = 0;
    appfw::EventToken m_FailureToken = 0;
};

}  // namespace qk::main
