// The game's platform component: its ad rules and its handlers of the ad, login and foreground messages,
// the remote A/B and event entries, the identity answers, and the game's own native calls.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/QKDictionaryData.h"
#include "framework/platform/PlatformComponentBase.h"

namespace qk::main {

class SDKManager;

// Registered as GameEntryBase::Platform by the game's entry. Main thread only, like every message.
class PlatformComponent : public engine::Behaviour<PlatformComponent, PlatformComponentBase> {
public:
    // The interval within which a second full-screen video is not shown (answered as shown).
    static constexpr std::int64_t FullScreenVideoIntervalMillis = 60000;
    // Where the stamp of the last shown full-screen video is kept (the dictionary record).
    static constexpr std::string_view ShowInterstitialKey = "ShowInterstitial";

    // The registered platform component when it is the game's, else none.
    static PlatformComponent* Current();

    std::string TestPlaceId;  // place id of the last ad request that passed the game's rules
    bool mIsRealName = false; // the native identity check passed
    std::string mAgeTips;     // the age-rating text of the SDK

    // The stores the component uses; the game's own (QKDictionaryData::Instance, SDKManager::Instance)
    // when none is set. Tests hand in theirs; they must outlive the component's use of them.
    void UseStores(QKDictionaryData* dictionary, SDKManager* sdk) {
        m_Dictionary = dictionary;
        m_Sdk = sdk;
    }

    bool ReceiveNativeMessage(std::string_view operation, std::string_view payload) override;

    // ---- Ads.
    // Bottom banners, interstitials and native banners are never shown (and never answered). While the
    // lock is held every request fails at once; a lock older than mUnlockShowTime is released first. A
    // full-screen video within a minute of the last one shown is answered CALL_SUCCESS without showing
    // (callers grant nothing for it; no ad is counted).
    void ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px = 0, int py = 0) override;
    // A splash ad stops the game while it shows; its close starts a fresh interstitial cooldown.
    void AdStatusListen(std::string_view data) override;
    // Every counted result releases the lock and is counted; a rewarded video's success adds to the
    // player's rewarded-ad count and statistics; the open message dialog closes; the callback hears it.
    void OnVideoAdReward(std::string_view data) override;
    // The house ads' messages: the game's handling, then the house-ad service's.
    void LandAdStatusListen(std::string_view data);
    void OnVideoLandAdReward(std::string_view data);
    // A house ad through the SDK's landing page; the callback is kept under "AD_" + place id.
    void ShowLandAd(AdsType type, std::string_view placeId, AdCallback callBack);
    void CloseLandAd(AdsType type);
    void StartActivity(int adType, std::string_view placeId, int idx);
    void SetSplashAdRemoveTemp(bool remove);
    void SetSplashAdRemove(bool remove);
    void ShowStarFavorBanner();
    void CloseStarFavorBanner();
    bool IsAppDownloaded();
    std::string GetAppDownloadUrl();

    // ---- Analytics outlets: "<event>|<JSON>" ("<event>|" for an empty text), or the event alone.
    void SendVatuEvent(std::string_view eventId, std::string_view jsonData);
    void SendVatuEvent(std::string_view eventId);
    void SendPivraEvent(std::string_view eventId, std::string_view jsonData);
    void SendPivraEvent(std::string_view eventId);
    void SendUDataEvent(std::string_view eventName);

    // ---- Remote configuration, A/B and identity.
    // The delivery {"mValue":[{"mKey":..., "mValue":...}, ...]}: keys with "new_event" are A/B values
    // (those with "abtest" go to the A/B value service), keys with "event_time" event windows (those
    // with "christmas_activities" go to the seasonal event service).
    void InitFirebaseData(std::string_view data);
    std::string GetABTest() const { return "3"; }
    // The A/B entry's value, or nothing.
    std::optional<std::string> GetABTestData(std::string_view key) const;
    // The event window's start (part 0 of "<start>_<end>") and end (part 1), Unix ms; 0 when missing
    // or not a number.
    std::int64_t GetActivityStartTime(std::string_view key) const;
    std::int64_t GetActivityEndTime(std::string_view key) const;
    void AddABTest(std::string key, FBCData entry) { mABTestDict.insert_or_assign(std::move(key), std::move(entry)); }
    void AddActivity(std::string key, FBCData entry) {
        mActivityDict.insert_or_assign(std::move(key), std::move(entry));
    }
    // "true" when the identity check passed; the start-up loading layer hears of it by the resource event.
    void RealName(std::string_view data);
    void AgeLimitTips(std::string_view data);

    // ---- Other.
    // Answers "name|icon link" (empty on failure): the player record takes both (unsaved); the login
    // callback, when one is stored, hears a record of the player's name and icon.
    void LoginData(std::string_view data) override;
    // Only while the setting "VibrateSwitch" (default 1) is not 0.
    void Vibrate(int time) override;
    // The network re-check, then 5 s more of interstitial cooldown.
    void EnterForeground() override;
    // The SDK's own pause of the game: music stops and time stands; its resume plays the screen's music.
    void PauseMusic();
    void ResumeMusic();
    void MoreGame();
    std::string GetUserId();
    std::string GetGaid();

private:
    QKDictionaryData& Dictionary() const { return m_Dictionary ? *m_Dictionary : QKDictionaryData::Instance(); }
    SDKManager& Sdk() const;
    std::int64_t ActivityTimePart(std::string_view key, std::size_t part) const;

    std::map<std::string, FBCData, std::less<>> mABTestDict;    // remote entries whose key has "new_event"
    std::map<std::string, FBCData, std::less<>> mActivityDict;  // remote entries whose key has "event_time"
    QKDictionaryData* m_Dictionary = nullptr;
    SDKManager* m_Sdk = nullptr;
};

}  // namespace qk::main
