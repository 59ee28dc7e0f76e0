// The in-house component for the native platform SDK: the bridge, the native messages, and the
// operations the game asks of the SDK, carried out by the collaborators it owns (ads, banner stack,
// custom actions, login, purchases, remote configuration, network state).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/NativeDiagnostics.h"
#include "framework/platform/PlatformAds.h"
#include "framework/platform/PlatformBannerStack.h"
#include "framework/platform/PlatformCustomActions.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/PlatformLogin.h"
#include "framework/platform/PlatformNetwork.h"
#include "framework/platform/PlatformPurchases.h"
#include "framework/platform/PlatformRemoteConfig.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk {

// Registered as GameEntryBase::Platform (the game registers its own subclass). Main thread only: the
// calls, the native messages and the component's timers all run there.
//
// Native results never come back from a call: they arrive later as one-text messages on the named
// operations of the component (ReceiveNativeMessage) and are matched to stored callbacks by key:
// "AD_" + place id for ads, the product id for purchases, "Login" for the login, the registration name for custom actions. A key
// holds one callback; a new one replaces the old. A callback is removed before it runs, so it may
// store a new one under the same key. Callbacks that refer to scene objects hold them by Ref.
class PlatformComponentBase : public engine::Behaviour<PlatformComponentBase>, public NativeDiagnostics {
public:
    using ParamDictionary = PlatformCustomActions::ParamDictionary;
    using AdCallback = PlatformAds::AdCallback;
    using LoginCallback = PlatformLogin::LoginCallback;
    using CustomCallback = PlatformCustomActions::CustomCallback;
    using PurchaseCallback = PlatformPurchases::PurchaseCallback;

    static constexpr std::size_t ParamPoolSize = PlatformCustomActions::ParamPoolSize;

    // The SDK was initialised in this process.
    static inline bool isInit = false;
    // The game's own native class.
    static inline std::string mClassName = "com.qk.service.JniService";

    // True on a device build: the Android bridge. False (the desktop): the simulated platform.
    bool UseNativeBridge = false;
    // The native side's debug switch; opens the logging gate like the custom value "ShowAllLog".
    bool IsDebug = false;
    bool IsNativeDebug() const override { return IsDebug; }

    // ---- The collaborators. Valid as long as the component. Callers reach the SDK through them; the
    // component keeps only the operations that do more than hand a call on.
    PlatformAds& Ads() { return m_Ads; }
    PlatformBannerStack& Banners() { return m_Banners; }
    PlatformCustomActions& CustomActions() { return m_CustomActions; }
    PlatformLogin& LoginState() { return m_Login; }
    PlatformPurchases& Purchases() { return m_Purchases; }
    PlatformRemoteConfig& RemoteConfig() { return m_RemoteConfig; }
    PlatformNetwork& Network() { return m_Owned.Value->Network; }

    // ---- The bridge.
    // Made by InitPlatform on first use.
    PlatformInterface& Platform();
    // Replaces the bridge (a build's own choice; tests hand in a recording one).
    void SetPlatform(std::unique_ptr<PlatformInterface> platform);
    // The store purchases go to: the one handed in, else the bridge.
    StoreInterface& Store();
    // Replaces the store (tests hand in a scripted one); null goes back to the bridge.
    void SetStore(std::unique_ptr<StoreInterface> store);
    // Lets a subclass change mClassName before the bridge is made.
    virtual void ChangingClassName() {}
    // ChangingClassName, then the Android bridge over mClassName or the simulated platform.
    virtual void InitPlatform();

    // The component's own timers (the simulated platform's answers, the network re-check), ticked in
    // its Update. They are apart from the game's scheduler, so a battle's teardown does not cancel
    // them; "real" timers keep running while the game's time scale is 0.
    timer::TimerScheduler& Timers() { return m_Owned.Value->Timers; }

    // ---- Native messages.
    // Runs the operation named by a native message with its text (empty for the operations without
    // one). False, with a warning, for a name this component does not receive.
    virtual bool ReceiveNativeMessage(std::string_view operation, std::string_view payload);

    // ---- Start-up and the device.
    // Forwards once per process; later calls do nothing.
    virtual void InitSdk(int type);
    // A subclass may refuse (the game's vibration setting).
    virtual void Vibrate(int time) { Platform().Vibrate(time); }
    // The analytics event with the dictionary's JSON ("" when there is none or it is empty); with
    // shuShu the entry "ShuShu" = "true" is added first. The dictionary goes back to the pool.
    void SendEvent(std::string_view eventName, ParamDictionary dictionary, bool shuShu);
    // Writes the error line "{0}-{1}" (name, reason) with the stack first (it comes back through the
    // log hook, which does not forward its own re-entry), sends the stack as "LogNormal", then hands
    // the report to the bridge.
    void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stackTrace) override;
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
    // The volumes kept while in the background; none outside it, or for a group that was missing.
    std::optional<float> MusicVolume() const { return _MusicVolume; }
    std::optional<float> SoundVolume() const { return _SoundVolume; }

    // ---- Custom actions (PlatformCustomActions).
    // Stores the callback under callBackName, then sends the action.
    void CustomMethodByCallBack(std::string_view eventName, std::string_view paramJson, std::string callBackName,
                                CustomCallback callBack);

    // The named actions: leaderboards, cloud saves, logs, notifications, privacy and consent.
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
    // The native side shows its page of the personal information it keeps.
    void PersonalInformation();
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

    // ---- Ads (PlatformAds) and the banner stack (PlatformBannerStack).
    // See PlatformAds::ShowAd: the lock, the callback under "AD_" + placeId, the request. A subclass
    // adds the game's rules.
    virtual void ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px = 0, int py = 0);
    // Native messages with a QKAdData as JSON: the ad's progress (the banner flags) and its result.
    virtual void AdStatusListen(std::string_view dataStr);
    virtual void OnVideoAdReward(std::string_view dataStr);

    // ---- Purchases (PlatformPurchases).
    // Asks the store to sell the product; the callback hears the answer once, later (a second request
    // for a product still waiting is refused at once with CALL_FALIED).
    void Purchase(std::string_view productId, PurchaseCallback callBack);
    // The native message with a QKPurchaseData as JSON.
    virtual void OnPurchaseResult(std::string_view dataStr) { m_Purchases.OnPurchaseResult(dataStr); }

    // ---- Login (PlatformLogin).
    // The native login answer: empty for failure, else a NetLoginData as JSON.
    virtual void LoginData(std::string_view data) { m_Login.LoginData(data); }
    // The platform's game-centre user (iPhone only): nothing happens on other devices.
    virtual void LocalUserAuthenticate(std::function<void()> callBack) {}
    virtual void GetMyScore(std::string_view leaderboardId, CustomCallback callBack) {}

    // ---- Network state (PlatformNetwork).
    // The device's state, checked by the probe while it claims a connection; a failed probe is
    // checked again a minute later (PlatformNetwork).
    void UpdateNetWork();
    // The re-check on a return to the foreground: UpdateNetWork.
    virtual void RecoveryCheckNetWork() { UpdateNetWork(); }

protected:
    // Gives the server requests their channel: the registered platform's, read at each request.
    void Awake() override;
    void Update() override;

private:
    // The action with its parameters; the variant with an answer registers the callback under a new
    // name and sends the name as "callBackName".
    void CustomMethod(std::string_view action, ParamDictionary param) {
        m_CustomActions.CustomMethod(Platform(), action, std::move(param));
    }
    void CustomMethod(std::string_view action, std::string_view paramJson) {
        m_CustomActions.CustomMethod(Platform(), action, paramJson);
    }
    std::string CustomMethodByString(std::string_view action, std::string_view paramJson) {
        return m_CustomActions.CustomMethodByString(Platform(), action, paramJson);
    }
    void CustomMethodWithAnswer(std::string_view action, ParamDictionary param, CustomCallback callBack) {
        m_CustomActions.CustomMethodWithAnswer(Platform(), action, std::move(param), std::move(callBack));
    }

    // The state a copy made by Instantiate does not take over: the copy starts with its own, empty.
    // Timers come first, so that the bridge (whose pending answers are timers here) and the network
    // re-check go first.
    struct Owned {
        timer::TimerScheduler Timers;
        std::unique_ptr<PlatformInterface> Bridge;
        std::unique_ptr<StoreInterface> Store;  // none: the bridge sells
        PlatformNetwork Network{Timers};
    };
    struct OwnedState {
        std::unique_ptr<Owned> Value = std::make_unique<Owned>();
        OwnedState() = default;
        OwnedState(const OwnedState&) : OwnedState() {}
        OwnedState& operator=(const OwnedState&) { return *this; }
    };

    mutable OwnedState m_Owned;
    PlatformAds m_Ads;
    PlatformBannerStack m_Banners;
    PlatformCustomActions m_CustomActions;
    PlatformLogin m_Login;
    PlatformPurchases m_Purchases;
    PlatformRemoteConfig m_RemoteConfig;
    bool m_InSimulatedBackground = false;
    float m_TimeScaleBeforeBackground = 1.0f;
    std::optional<float> _MusicVolume;
    std::optional<float> _SoundVolume;
};

}  // namespace qk
