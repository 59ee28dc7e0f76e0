// The in-house component for the native platform SDK: the bridge, the callbacks native results are
// matched to, ads under one lock with a banner stack, login, remote configuration and network state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/AdRecords.h"
#include "framework/platform/ConnectivityProbe.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/PlatformRecords.h"
#include "runtime/appfw/json/SerializableDictionary.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk {

// Registered as GameEntryBase::Platform (the game registers its own subclass). Main thread only: the
// calls, the native messages and the component's timers all run there.
//
// Native results never come back from a call: they arrive later as one-text messages on the named
// operations of the component (ReceiveNativeMessage) and are matched to stored callbacks by key:
// "AD_" + place id for ads, "Login" for the login, the registration name for custom actions. A key
// holds one callback; a new one replaces the old. A callback is removed before it runs, so it may
// store a new one under the same key. Callbacks that refer to scene objects hold them by Ref.
class PlatformComponentBase : public engine::Behaviour<PlatformComponentBase> {
public:
    // Parameters of custom actions and analytics events, sent as a JSON object of texts in insertion order.
    using ParamDictionary = appfw::SerializableDictionary<std::string, std::string>;
    using AdCallback = std::function<void(const QKAdData& result)>;
    // None on a failed login.
    using LoginCallback = std::function<void(const NetLoginData* result)>;
    using CustomCallback = std::function<void(const std::string& answer)>;

    static constexpr std::size_t ParamPoolSize = 20;

    // The SDK was initialised in this process.
    static inline bool isInit = false;
    // The game's own native class.
    static inline std::string mClassName = "com.qk.service.JniService";

    // True on a device build: the Android bridge. False (the desktop): the simulated platform.
    bool UseNativeBridge = false;
    // The native side's debug switch; opens the logging gate like the custom value "ShowAllLog".
    bool IsDebug = false;
    // The last login message carried data.
    bool IsGPLogin = false;
    float mUnlockShowTime = 30.0f;  // seconds after which the ad lock gives way to the next request

    bool DoShowNativeBanner = false;  // a native banner was asked for and has not shown yet
    bool DoShowBanner = false;        // a bottom banner was asked for and has not shown yet
    bool BannerIsShowed = false;
    bool NativeBannerIsShowed = false;
    std::string BannerPlaceId;
    std::string NativeBannerPlaceId;
    // One entry per form that asked for a bottom banner; the last is the one that shows.
    std::vector<QKShowBannerData> ShowBannerFormList;

    EnumNetWorkState NetWorkState = EnumNetWorkState::No;
    int mAloneNotNetCheckCount = 0;  // failed connectivity probes over the run; never reset

    // ---- The bridge.
    // Made by InitPlatform on first use.
    PlatformInterface& Platform();
    // Replaces the bridge (a build's own choice; tests hand in a recording one).
    void SetPlatform(std::unique_ptr<PlatformInterface> platform);
    // Lets a subclass change mClassName before the bridge is made.
    virtual void ChangingClassName() {}
    // ChangingClassName, then the Android bridge over mClassName or the simulated platform.
    virtual void InitPlatform();

    // The component's own timers (the simulated platform's answers, the network re-check), ticked in
    // its Update. They are apart from the game's scheduler, so a battle's teardown does not cancel
    // them; "real" timers keep running while the game's time scale is 0.
    timer::TimerScheduler& Timers() { return m_Owned.Value->Timers; }

    // The stand-in for the connectivity probe (tests); without one the framework's probe is used.
    void SetConnectivityProbe(std::unique_ptr<ConnectivityProbe> probe) { m_Owned.Value->Probe = std::move(probe); }

    // ---- Native messages.
    // Runs the operation named by a native message with its text (empty for the operations without
    // one). False, with a warning, for a name this component does not receive.
    virtual bool ReceiveNativeMessage(std::string_view operation, std::string_view payload);

    // ---- Start-up and plain forwards.
    // Forwards once per process; later calls do nothing.
    virtual void InitSdk(int type);
    void HideLogo() { Platform().HideLogo(); }
    virtual void Vibrate(int time) { Platform().Vibrate(time); }
    bool IsIphoneX() { return Platform().IsIphoneX(); }
    void CheckVersion() { Platform().CheckVersion(); }
    // The distribution channel; the simulated platform answers the configuration's channel name.
    virtual std::string GetChannel() const;
    bool IsVisitor() { return Platform().IsVisitor(); }
    void ToShare(std::string_view title, std::string_view content, std::string_view url) {
        Platform().ToShare(title, content, url);
    }
    void Rate(int star) { Platform().Rate(star); }
    void CopyToClipboard(std::string_view input) { Platform().CopyToClipboard(input); }
    void SendEvent(std::string_view eventName, std::string_view json) { Platform().OnEventCount(eventName, json); }
    // The analytics event with the dictionary's JSON ("" when there is none or it is empty); with
    // shuShu the entry "ShuShu" = "true" is added first. The dictionary goes back to the pool.
    void SendEvent(std::string_view eventName, ParamDictionary dictionary, bool shuShu);
    void OnEventUserProperty(std::string_view eventName, std::string_view param) {
        Platform().OnEventUserProperty(eventName, param);
    }
    void OnUserProperty(std::string_view eventName, std::string_view param) {
        Platform().OnUserProperty(eventName, param);
    }
    void DownloadApp(std::string_view url) { Platform().DownloadApp(url); }
    int GetVersionCode() { return Platform().GetVersionCode(); }
    void ExitGame() { Platform().ExitGame(); }
    void OnLoginOut() { Platform().OnLoginOut(); }
    std::string GetIDFVAndUA() { return Platform().GetIDFVAndUA(); }
    // Writes the error line "{0}-{1}" (name, reason) with the stack first (it comes back through the
    // log hook, which does not forward its own re-entry), sends the stack as "LogNormal", then hands
    // the report to the bridge.
    virtual void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stackTrace);
    // The device model starts with "ipa" (after trimming, any letter case).
    static bool IsIpad();

    // The native message of a return to the foreground: the network re-check.
    virtual void EnterForeground();
    // The native debug switch: "1" turns it on, anything else off.
    void IsOpenDebug(std::string_view ret) { IsDebug = ret == "1"; }
    // "1": the game pauses (time scale 0) and the music and sound groups go silent, their volumes
    // kept; anything else: the game resumes and the kept volumes come back. A repeated "1" keeps the
    // volumes of the first one; a resume without a background first changes nothing.
    virtual void SimulateBackgroundAction(std::string_view dataStr);
    float MusicVolume() const { return _MusicVolume; }
    float SoundVolume() const { return _SoundVolume; }

    // ---- Parameter dictionaries and custom actions.
    // An empty dictionary: the oldest pooled one, or a new one.
    ParamDictionary ParamDic();
    // Back to the pool, emptied; dropped when the pool already holds ParamPoolSize.
    void RecycleDic(ParamDictionary dictionary);
    std::size_t PooledDictionaryCount() const { return mParamList.size(); }
    // The dictionary as a JSON object of its entries in order.
    static std::string ToJson(const ParamDictionary& dictionary);

    void CustomMethod(std::string_view eventName, std::string_view paramJson);
    void CustomMethod(std::string_view eventName, ParamDictionary param);
    std::string CustomMethodByString(std::string_view eventName, std::string_view paramJson);
    std::string CustomMethodByString(std::string_view eventName, ParamDictionary param);
    void CustomMethodByCallBack(std::string_view eventName, std::string_view paramJson, std::string callBackName,
                                CustomCallback callBack);
    // Nothing for an empty callback.
    void AddCustomCallBack(std::string registerName, CustomCallback callBack);
    // The native answer to a custom action: a JSON object whose "callBackName" names the callback,
    // which is removed and then receives the whole text. An answer for no stored callback is dropped.
    void DoCustomCallBack(std::string_view data);
    void PlatformCallBack(std::string_view param) { DoCustomCallBack(param); }
    // "<action>_<local time in ticks>_<serial>": unique within the run even for actions made in one tick.
    std::string NewCallBackName(std::string_view actionName);
    bool HasCustomCallBack(std::string_view registerName) const { return mCustomCallBacks.contains(registerName); }

    void GotoReview(int star);
    void SubmitScore(int type, std::int64_t score, std::string_view leaderBoardId);
    void SubmitScoreByCallBack(int type, std::int64_t score, CustomCallback callBack);
    void LeaderboardsData(int type);
    void LoadTopScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                       bool forceReload, CustomCallback callBack);
    void LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                CustomCallback callBack);
    void LoadPlayerCenteredScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                                  bool forceReload, CustomCallback callBack);
    void GetLeaderboardPlayIcon(std::string_view playerId, CustomCallback callBack);
    void ShowSavedGamesUI();
    void WriteSnapshot(std::string_view saveData, CustomCallback callBack);
    void ResolvedSnapshot(bool isSaveConflict, CustomCallback callBack);
    void LoadSnapshot(std::string_view saveName);
    void LoadSnapshotByPlayerId() { LoadSnapshot(""); }
    void LogNormal(std::string_view param);
    void LogPerfStart(std::string_view param);
    void LogPerfStop(std::string_view param);
    // time: when to show, Unix milliseconds.
    void LocalNotification(std::string_view title, std::string_view content, std::int64_t time);
    void PrivacyPolicy();
    std::string GetPrivacyPolicyUrl();
    std::string GetDeviceLevel();
    // The answer read as a boolean; false when it is not one.
    bool JoinQQGroup(std::string_view key);
    void SetAdBlockingStatus(bool blocking);
    void ShowSplashStatus(bool show);
    // The consent dialog of the SDK: show it if needed, reset it, read its state.
    void CMPPolicyRequest() { CMPPolicy("request"); }
    void CMPPolicyReset() { CMPPolicy("reset"); }
    std::string CMPPolicyStatus();
    void CMPPolicy(std::string_view param);

    // ---- Ads.
    bool CheckAd(AdsType type, std::string_view placeId) { return Platform().CheckAd(type, placeId); }
    // The lock (one full-screen ad at a time, IsAdLockType) refuses a request at once with
    // CALL_FALIED unless it has been held mUnlockShowTime seconds; otherwise the callback is stored
    // under "AD_" + placeId, a lock type takes the lock, and the ad is asked for.
    virtual void ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px = 0, int py = 0);
    void CloseAd(int type) { Platform().CloseAd(type); }
    // Native messages with a QKAdData as JSON: the ad's progress and its result.
    virtual void AdStatusListen(std::string_view dataStr);
    virtual void OnVideoAdReward(std::string_view dataStr);
    bool CheckConfigAd(const AdParamStruct& param);
    void ShowConfigAd(const AdParamStruct& param, AdCallback callBack);
    void CloseConfigAd(int type, std::string_view placeId);
    bool IsShowingAd() const { return mIsShowingAd; }
    // Whether the lock is held, after releasing one held mUnlockShowTime seconds or more: its result
    // was lost, and a lost result must not block ads until a restart.
    bool HoldsAdLock();
    void ReleaseAdLock() { mIsShowingAd = false; }

    void SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId);
    std::string GetBannerCpPlaceId(int adType) const;
    // The banner stack: a form asks for a bottom banner (native or plain, whichever is ready), asks
    // that none show while it is on top, or gives its entry up when it closes.
    void ShowBottomBanner(int uiFormId, int adType, std::string_view sceneId, int gameCount, int roundCount,
                          int stage);
    void NotShowBanner(int uiFormId);
    void CloseBottomBanner(int uiFormId);

    // ---- Login.
    // The first callback stored stays until the answer.
    void Login(LoginCallback callBack, int type);
    // The native login answer: empty for failure, else a NetLoginData as JSON.
    virtual void LoginData(std::string_view data);
    // The platform's game-centre user (iPhone only): nothing happens on other devices.
    virtual void LocalUserAuthenticate(std::function<void()> callBack) {}
    virtual void GetMyScore(std::string_view leaderboardId, CustomCallback callBack) {}

    // ---- Remote configuration (empty until the first delivery).
    // A delivery {"mValue":[{"mKey":..., "mValue":...}, ...]}: every entry with a key is kept under it.
    virtual void FireBaseRemoteConfigData(std::string_view dataStr);
    int GetConfigInt(std::string_view key);
    std::int64_t GetConfigLong(std::string_view key);
    double GetConfigDouble(std::string_view key);
    bool GetConfigBool(std::string_view key);
    std::string GetConfigStr(std::string_view key) const;
    std::string GetConfigJson(std::string_view key) const { return GetConfigStr(key); }
    // The raw text read as a 64-bit number (a time); 0 when missing, empty or not a number (logged).
    std::int64_t GetConfigOldLong(std::string_view key) const;
    FBCData* GetFBCData(std::string_view key);

    // ---- Network state.
    // From the device's reachability now.
    static EnumNetWorkState GetNetWorkState();
    bool GetNetWorkIsOpen() const {
        return NetWorkState == EnumNetWorkState::Wifi || NetWorkState == EnumNetWorkState::Mobile;
    }
    virtual void RecoveryCheckNetWork() { UpdateNetWork(); }
    // Takes the device's state; while the device says it is connected and the custom value
    // "OpenCheckNet" is set, the probe checks that the internet is really reached. A failed probe marks
    // AloneAPPNotNet and checks again 60 s later, up to 10 failures over the run.
    void UpdateNetWork();

    // ---- Cloud saves: the native answers, handed to GPSaveGameService.
    void OnGetSnapshot(std::string_view json);
    void OnGetMultipleSnapshots(std::string_view json);

protected:
    void Update() override;

    // Keeps the callback (an empty one too) under "AD_" + placeId, replacing an earlier one.
    void StoreAdCallBack(std::string_view placeId, AdCallback callBack);
    // The callback stored under "AD_" + the record's place id: removed, then called with the record.
    // Nothing when none is stored.
    void DeliverAdResult(const QKAdData& result);
    // Holds the lock from now.
    void TakeAdLock();
    // Parses an ad record from a native message; nothing (logged) when it does not read.
    static std::optional<QKAdData> ParseAdData(std::string_view dataStr);
    LoginCallback TakeLoginCallBack();
    bool HasLoginCallBack() const { return static_cast<bool>(mLoginCallBack); }

private:
    // Seconds since the lock was taken.
    double AdLockSeconds() const;
    // The lock check of ShowAd and ShowConfigAd: false when the request is refused (answered already).
    bool PassAdLock(AdsType type, std::string_view placeId, const AdCallback& callBack);
    // Registers the callback under a new name, sends the name as "callBackName" with the parameters.
    void CustomMethodWithAnswer(std::string_view action, ParamDictionary param, CustomCallback callBack);
    ParamDictionary ScoresParam(int type, std::string_view timeSpan, std::string_view collection);
    void OnProbeResult(bool reached);
    ConnectivityProbe& Probe();
    void CloseBanner(AdsType type);
    void ShowBanner(AdsType type, const QKShowBannerData& entry);
    bool IsBannerReady(AdsType type, const QKShowBannerData& entry);
    AdParamStruct BannerParam(AdsType type, const QKShowBannerData& entry) const;

    // The state a copy made by Instantiate does not take over: the copy starts with its own, empty.
    // Timers come first, so that the bridge (whose pending answers are timers here) goes first.
    struct Owned {
        timer::TimerScheduler Timers;
        std::unique_ptr<PlatformInterface> Bridge;
        std::unique_ptr<ConnectivityProbe> Probe;
        timer::TimerHandle NetworkRecheck;
    };
    struct OwnedState {
        std::unique_ptr<Owned> Value = std::make_unique<Owned>();
        OwnedState() = default;
        OwnedState(const OwnedState&) : OwnedState() {}
        OwnedState& operator=(const OwnedState&) { return *this; }
    };

    mutable OwnedState m_Owned;
    std::map<std::string, AdCallback, std::less<>> mCallBacks;  // "AD_" + place id
    LoginCallback mLoginCallBack;                               // the key "Login"
    std::map<std::string, CustomCallback, std::less<>> mCustomCallBacks;
    std::vector<ParamDictionary> mParamList;
    std::optional<std::map<std::string, FBCData, std::less<>>> mConfigData;
    std::int64_t mShowAdTime = 0;  // Unix ms when the ad lock was taken
    bool mIsShowingAd = false;     // the ad lock
    std::uint32_t m_CallBackSerial = 0;
    bool m_InSimulatedBackground = false;
    float m_TimeScaleBeforeBackground = 1.0f;
    float _MusicVolume = 1.0f;
    float _SoundVolume = 1.0f;
};

}  // namespace qk
