// The platform where no native SDK exists (the desktop, tests): every call answered as the SDK would,
// later, and ads shown as placeholder views in the game's UI, so a rewarded video can be watched.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/platform/PlatformInterface.h"
#include "framework/platform/SimulatedAdView.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk {

class PlatformComponentBase;

// Owned by the platform component, whose timers (real time, so a time scale of 0 stops nothing here)
// carry every pending answer; the answers are native messages to that component, dropped when it is
// gone. Nothing is answered inside a call.
//
// Ads: a show is answered 0.01 s later with CALL_AD_SHOW (a banner that is not ready yet later, after
// mBannerDelay). A video (interstitial, reward video, full-screen video, rewarded interstitial) with
// the video view configured completes with CALL_SUCCESS when the player closes its view (the close
// button can be pressed once a countdown of VideoSeconds is over); without the view at once. Banners
// complete at once and show their strip when banner views are on.
// A close is answered with CALL_CLOSE 0.01 s later; closing a banner whose delayed show has not fired
// yet only cancels it.
//
// Purchases: answered "OnPurchaseResult" PurchaseSeconds later, paid (CALL_SUCCESS with an order id),
// or CALL_CANCEL while the configuration's custom value "SimulatedPurchase" is "cancel" (read at each
// purchase). A review request (Rate, or the custom action "GotoReview") is logged; no store page exists
// here, so it sends nothing back.
class SimulatedPlatform final : public PlatformInterface {
public:
    static constexpr float AnswerDelay = 0.01f;     // seconds before an answer
    static constexpr float PurchaseSeconds = 0.5f;  // real seconds the simulated store takes to answer

    explicit SimulatedPlatform(PlatformComponentBase& receiver);
    ~SimulatedPlatform() override;
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

    float mBannerDelay = 0.01f;      // seconds before a banner that was not ready shows
    float mBannerDelayInit = 0.01f;  // seconds after InitSdk until every banner is ready
    float VideoSeconds = 5.0f;       // real seconds before a video placeholder can be closed
    // From the ad configuration ("CanShowVideoView", "CanShowBannerView") at InitSdk.
    bool CanShowVideoView = false;
    bool CanShowBannerView = false;

    // Finds the UI root "Builtin/UI/UI Form Instances" (or makes an overlay canvas of its own), takes
    // or builds the placeholder views the configuration asks for, and makes the banners ready later.
    // The configuration's custom value "RemoteConfig", when set, is sent later as the remote
    // configuration ("FireBaseRemoteConfigData", then "InitFirebaseData" with the same text); empty
    // sends nothing.
    void InitSdk(int type) override;
    void HideLogo() override {}
    void Vibrate(int time) override {}
    void CheckVersion() override {}
    bool IsIphoneX() override { return false; }
    // The configuration's channel name ("default" unless the scene sets one).
    std::string GetChannel() override;
    // Answers a NetLoginData with the configuration's device identifier as openid.
    void Login(int type) override;
    bool IsVisitor() override { return false; }
    bool CheckAd(AdsType type, std::string_view placeId) override;
    void ShowAd(AdsType type, std::string_view placeId, int px, int py, int requestId) override;
    void CloseAd(int type) override;
    bool CheckConfigAd(std::string_view adParamJson) override;
    void ShowConfigAd(std::string_view adParamJson) override;
    void CloseConfigAd(std::string_view adParamJson) override;
    void Purchase(std::string_view productId) override;
    void ToShare(std::string_view title, std::string_view content, std::string_view url) override {}
    void OnEventCount(std::string_view eventName, std::string_view paramJson) override {}
    void OnEventUserProperty(std::string_view eventName, std::string_view param) override {}
    void OnUserProperty(std::string_view eventName, std::string_view param) override {}
    void Rate(int star) override;
    void CopyToClipboard(std::string_view input) override {}
    void DownloadApp(std::string_view url) override {}
    int GetVersionCode() override { return 0; }
    void ExitGame() override {}
    void OnLoginOut() override {}
    // "GotoReview" with the star count asks for the review page (Rate); other actions do nothing.
    void CustomMethod(std::string_view eventName, std::string_view param) override;
    std::string CustomMethodByString(std::string_view eventName, std::string_view param) override { return {}; }
    // The house ads ("showLandAd", "closeLandAd") are shown and answered as the network's, on the
    // house messages ("LandAdStatusListen", "OnVideoLandAdReward"); a house video's end also sends its
    // close. Other methods do nothing.
    void CustomProjectMethod(std::string_view name, std::string_view param) override;
    // "GetUserId" answers the configuration's device identifier; other queries answer "".
    std::string CustomProjectMethodByString(std::string_view name, std::string_view param) override;
    void RecordCustomException(std::string_view name, std::string_view reason,
                               std::string_view stackTraceString) override {}

    // Which messages answer an ad: the network's or the house ads'.
    enum class AdChannel { Network, House };

    // The placeholders: shown with the ad kind's name, hidden again.
    void ShowAdByUI(const QKAdData& record, AdChannel channel = AdChannel::Network);
    void CloseAdByUI(const QKAdData& record);

    bool HasVideoView() const { return m_VideoView.IsValid(); }

private:
    // The native message with the record as JSON, to the receiving component.
    void Send(std::string_view operation, const QKAdData& record) const;
    void SendLater(std::string_view operation, std::string text);
    // The answers carry `requestId` (0 for house ads, whose call sends none).
    void Show(AdsType type, std::string_view placeId, AdChannel channel, int requestId = 0);
    void Close(AdsType type, AdChannel channel);
    void ShowVideo(const QKAdData& record, AdChannel channel);
    bool IsBannerReady(AdsType type) const;

    engine::Ref<PlatformComponentBase> m_Receiver;
    timer::TimerScheduler& m_Timers;
    timer::TimerOwnerToken m_TimerOwner;  // the pending answers die with the bridge
    SimulatedAdView m_BottomBannerView;  // mBottomBannerNode
    SimulatedAdView m_TopBannerView;     // mTopBannerNode
    SimulatedAdView m_VideoView;         // mVideoNode
    bool mBottomBannerIsReady = false;
    bool mTopBannerIsReady = false;
    bool mBottomNativeBannerIsReady = false;
    std::map<AdsType, timer::TimerHandle> mDoAdShowTimers;  // delayed banner shows, one per kind
    int m_OrderSerial = 0;  // numbers the simulated receipts
};

}  // namespace qk
