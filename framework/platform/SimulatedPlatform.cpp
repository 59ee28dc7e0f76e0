// The simulated platform's answers: delayed native messages to the platform component for logins and
// ads, the banner readiness, and the placeholder views that ads show in.
#include "framework/platform/SimulatedPlatform.h"

#include <cstdint>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/ProjectMethods.h"
#include "framework/platform/QKConstant.h"
#include "framework/platform/ValueText.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk {
namespace {

constexpr std::string_view kUIRootPath = "Builtin/UI/UI Form Instances";
// Above every form group (group x 10000, six groups), so that an ad covers the game's UI.
constexpr int kOwnCanvasSortingOrder = 65000;

bool IsVideo(AdsType type) {
    // The full-screen video is answered like the others; left out, it would never complete.
    return type == AdsType::AT_Interstitial || type == AdsType::AT_RewardVideo ||
           type == AdsType::AT_FullScreenVideo || type == AdsType::AT_Reward_IntVideo;
}

// The messages of each channel: the network's ads, and the house ads that the game shows through
// CustomProjectMethod ("showLandAd"), answered on their own operations.
struct AdMessages {
    // Status carries the shown and closed reports of an ad, Reward the report that it was
    // completed.
    std::string_view Status;
    std::string_view Reward;
};
constexpr AdMessages kNetworkMessages{"AdStatusListen", "OnVideoAdReward"};
constexpr AdMessages kHouseMessages{"LandAdStatusListen", "OnVideoLandAdReward"};

AdMessages MessagesOf(SimulatedPlatform::AdChannel channel) {
    return channel == SimulatedPlatform::AdChannel::House ? kHouseMessages : kNetworkMessages;
}

bool IsBanner(AdsType type) {
    return type == AdsType::AT_Banner_Top || type == AdsType::AT_Banner_Bottom || type == AdsType::AT_NativeBanner;
}

// The record of a configurable-ad call; an unreadable text reads as an ad of no kind.
AdParamStruct ReadParam(std::string_view adParamJson) {
    // The parameters are taken as a copy, so the result does not depend on the parsed record,
    // which ends with this call.
    std::optional<AdParam> param = QKModelBase::Create<AdParam>(adParamJson);
    return param ? param->Values : AdParamStruct{};
}

// The root the views hang under: the UI's form root, or an overlay canvas made for them.
engine::Transform* ViewRoot() {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    if (!loop) return nullptr;
    engine::Scene& scene = loop->ActiveScene();
    // The game's own form root is preferred; the separate canvas is made only when the scene has
    // no object at that path.
    if (engine::GameObject* root = scene.Find(kUIRootPath)) return &root->transform();
    engine::GameObject& canvas = scene.CreateGameObject("SimulatedAdViews");
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(kOwnCanvasSortingOrder);
    // Without a raycaster on this canvas the video's close button would receive no touches.
    canvas.AddComponent<engine::GraphicRaycaster>();
    return &canvas.transform();
}

// The view the ad configuration names, else one built under the root; none when not wanted.
SimulatedAdView ViewFor(const QKConfigComponent* config, std::string_view configKey, engine::Transform* root,
                        SimulatedAdView::Kind kind) {
    if (config) {
        // A view object named in the configuration wins over a built one, even when there is no
        // root to build under.
        if (engine::GameObject* configured = config->AdConfigObject(configKey))
            return SimulatedAdView::Take(*configured);
    }
    return root ? SimulatedAdView::Build(*root, kind) : SimulatedAdView();
}

}  // namespace

SimulatedPlatform::SimulatedPlatform(PlatformComponentBase& receiver)
    : m_Receiver(receiver), m_Timers(receiver.Timers()) {}

// The views stay in the scene: hiding them stops a running countdown, which would answer for this.
SimulatedPlatform::~SimulatedPlatform() {
    // The timer callbacks capture this object, so all of them must be cancelled before it goes.
    m_Timers.CancelOwner(m_TimerOwner);
    m_VideoView.Hide();
    m_BottomBannerView.Hide();
    m_TopBannerView.Hide();
}

void SimulatedPlatform::Send(std::string_view operation, const QKAdData& record) const {
    // The message is delivered inside this call, so callers that must not answer their own caller
    // at once have to come here from a timer, as Show and Close do.
    if (PlatformComponentBase* receiver = m_Receiver.Get()) {
        receiver->ReceiveNativeMessage(operation, QKModelBase::Serialization(record));
    }
}

void SimulatedPlatform::SendLater(std::string_view operation, std::string text) {
    // The operation is copied into a string because the view passed in may not live until the
    // timer fires. The real clock lets answers arrive while game time stands still, and the owner
    // tag lets the destructor cancel them.
    m_Timers.Once(
        AnswerDelay,
        [this, operation = std::string(operation), text = std::move(text)] {
            if (PlatformComponentBase* receiver = m_Receiver.Get()) receiver->ReceiveNativeMessage(operation, text);
        },
        timer::TimerClock::Real, m_TimerOwner);
}

void SimulatedPlatform::InitSdk(int) {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    // Without a configuration both flags are false, and ads are then answered by messages alone,
    // with no view.
    CanShowVideoView = config && config->AdConfigBool("CanShowVideoView");
    CanShowBannerView = config && config->AdConfigBool("CanShowBannerView");
    // The root is looked up, and a canvas possibly created, only if at least one kind of view is
    // wanted.
    engine::Transform* root = CanShowVideoView || CanShowBannerView ? ViewRoot() : nullptr;
    if (CanShowBannerView) {
        m_BottomBannerView = ViewFor(config, "BottomBannerNode", root, SimulatedAdView::Kind::BottomBanner);
        m_TopBannerView = ViewFor(config, "TopBannerNode", root, SimulatedAdView::Kind::TopBanner);
    }
    if (CanShowVideoView) m_VideoView = ViewFor(config, "AdVideoViewNode", root, SimulatedAdView::Kind::Video);
    // The desktop's stand-in for the remote configuration, delivered as the SDK does: to the framework's
    // store and to the game's reader of the A/B groups and event windows.
    const std::string remoteConfig = config ? config->CustomStr("RemoteConfig") : std::string();
    if (!remoteConfig.empty()) {
        SendLater("FireBaseRemoteConfigData", remoteConfig);
        SendLater("InitFirebaseData", remoteConfig);
    }
    // Until this fires, CheckAd answers false for banners, and a banner that is shown anyway goes
    // through the longer path in Show that can be called off.
    m_Timers.Once(
        mBannerDelayInit,
        [this] {
            mBottomBannerIsReady = true;
            mTopBannerIsReady = true;
            mBottomNativeBannerIsReady = true;
        },
        timer::TimerClock::Real, m_TimerOwner);
}

std::string SimulatedPlatform::GetChannel() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->ChannelName : std::string();
}

void SimulatedPlatform::Login(int) {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    // The device identifier stands for the player, the same one that GetUserId answers, so the two
    // agree. Without a configuration it is empty, but the login message is still sent.
    const NetLoginData record(config ? config->DeviceUniqueIdentifier() : std::string(), "");
    SendLater("LoginData", QKModelBase::Serialization(record));
}

// ---- Ads.

bool SimulatedPlatform::IsBannerReady(AdsType type) const {
    if (type == AdsType::AT_Banner_Top) return mTopBannerIsReady;
    if (type == AdsType::AT_Banner_Bottom) return mBottomBannerIsReady;
    // CheckAd and Show ask only after IsBanner has matched, so the type left over here is the
    // native banner.
    return mBottomNativeBannerIsReady;
}

bool SimulatedPlatform::CheckAd(AdsType type, std::string_view) {
    if (IsBanner(type)) return IsBannerReady(type);
    if (type == AdsType::AT_Interstitial || type == AdsType::AT_RewardVideo || type == AdsType::AT_Reward_IntVideo) {
        // If video views are wanted, a video counts as available only while its view exists. If
        // they are not, it is available at once, since ShowVideo then completes it without a view.
        return !CanShowVideoView || HasVideoView();
    }
    return true;
}

bool SimulatedPlatform::CheckConfigAd(std::string_view adParamJson) {
    const AdParamStruct param = ReadParam(adParamJson);
    return CheckAd(static_cast<AdsType>(param.mType), param.mCpPlaceId);
}

void SimulatedPlatform::ShowAd(AdsType type, std::string_view placeId, int, int, int requestId) {
    Show(type, placeId, AdChannel::Network, requestId);
}

void SimulatedPlatform::ShowConfigAd(std::string_view adParamJson) {
    const AdParamStruct param = ReadParam(adParamJson);
    Show(static_cast<AdsType>(param.mType), param.mCpPlaceId, AdChannel::Network, param.mRequestId);
}

void SimulatedPlatform::Show(AdsType type, std::string_view placeId, AdChannel channel, int requestId) {
    QKAdData record(type, std::string(placeId), CallBackStatus::CALL_AD_SHOW);
    // The request id travels in every record copied from this one, so the shown, reward and
    // house-closed reports can all be matched to the request.
    record.mRequestId = requestId;
    auto showNow = [this, record = std::move(record), channel] { ShowAdByUI(record, channel); };
    // A banner that is not ready waits for mBannerDelay, and its timer is remembered by type so
    // that Close can call it off. The wait is a fixed one: readiness is not tested again when it
    // ends.
    if (IsBanner(type) && !IsBannerReady(type)) {
        const auto pending = mDoAdShowTimers.find(type);
        // A repeated request replaces the waiting one, so the banner is shown once, with the
        // newest request's record.
        if (pending != mDoAdShowTimers.end()) m_Timers.Cancel(pending->second);
        mDoAdShowTimers[type] = m_Timers.Once(mBannerDelay, std::move(showNow), timer::TimerClock::Real, m_TimerOwner);
        return;
    }
    m_Timers.Once(AnswerDelay, std::move(showNow), timer::TimerClock::Real, m_TimerOwner);
}

void SimulatedPlatform::CloseAd(int type) { Close(static_cast<AdsType>(type), AdChannel::Network); }

void SimulatedPlatform::CloseConfigAd(std::string_view adParamJson) {
    Close(static_cast<AdsType>(ReadParam(adParamJson).mType), AdChannel::Network);
}

void SimulatedPlatform::Close(AdsType type, AdChannel channel) {
    const auto pending = mDoAdShowTimers.find(type);
    if (pending != mDoAdShowTimers.end()) {
        // The entry stays in the map after its timer has fired, so finding it does not prove that
        // the banner is still waiting; the result of Cancel decides. If it was, no "shown" was
        // ever sent, and the close ends here without a message.
        const bool notShownYet = m_Timers.Cancel(pending->second);
        mDoAdShowTimers.erase(pending);
        if (notShownYet) return;
    }
    m_Timers.Once(
        AnswerDelay,
        [this, type, channel] {
            // A close is reported by type and status alone: the place id is empty and the request
            // id keeps its default.
            const QKAdData record(type, "", CallBackStatus::CALL_CLOSE);
            Send(MessagesOf(channel).Status, record);
            CloseAdByUI(record);
        },
        timer::TimerClock::Real, m_TimerOwner);
}

// ---- The store and the review page.

void SimulatedPlatform::Purchase(std::string_view productId) {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    // Only the exact text "cancel" refuses the purchase; any other value, or no configuration,
    // leads to a paid answer.
    const bool cancel = config && config->CustomStr("SimulatedPurchase") == "cancel";
    QKPurchaseData answer(std::string(productId), cancel ? CallBackStatus::CALL_CANCEL : CallBackStatus::CALL_SUCCESS);
    // The serial grows with each paid answer, so two purchases never share a receipt within this
    // object's life. A cancelled one uses no number and leaves the receipt empty.
    if (!cancel) answer.mOrderId = "simulated-" + std::to_string(++m_OrderSerial);
    engine::Log::Info("Simulated store: '" + answer.mProductId + "' is " + (cancel ? "cancelled" : "paid") + " in " +
                      std::to_string(PurchaseSeconds) + " s.");
    // The answer is fixed now and delivered by the timer, which keeps the StoreInterface rule that
    // it never comes back inside the call.
    m_Timers.Once(
        PurchaseSeconds,
        [this, text = QKModelBase::Serialization(answer)] {
            if (PlatformComponentBase* receiver = m_Receiver.Get()) receiver->ReceiveNativeMessage("OnPurchaseResult", text);
        },
        timer::TimerClock::Real, m_TimerOwner);
}

void SimulatedPlatform::Rate(int star) {
    engine::Log::Info("Simulated platform: the store's review page is asked for with " + std::to_string(star) +
                      " stars; there is none on this platform.");
}

void SimulatedPlatform::CustomMethod(std::string_view eventName, std::string_view param) {
    if (eventName != QKConstant::ActionName::GotoReview) return;
    // A star count that cannot be read becomes 0, and the request still goes on to Rate.
    Rate(ValueText::ToInt(param).value_or(0));
}

// "showLandAd" is "<ad type>|<place id>", "closeLandAd" "<ad type>"; other methods do nothing here.
void SimulatedPlatform::CustomProjectMethod(std::string_view name, std::string_view param) {
    if (name == ProjectMethod::ShowLandAd) {
        const std::size_t bar = param.find('|');
        // For "3|p01" the bar is at 1, so the type is read from "3" and the place id is "p01". For
        // plain "3" find gives npos, and substr(0, npos) is the whole text.
        const std::optional<int> type = ValueText::ToInt(param.substr(0, bar));
        if (!type) {
            engine::Log::Warning("Simulated platform: a house ad of no kind: '" + std::string(param) + "'.");
            return;
        }
        // The test for npos is needed because npos + 1 wraps to 0, and substr(0) would then hand
        // the whole parameter on as the place id.
        const std::string_view placeId = bar == std::string_view::npos ? std::string_view() : param.substr(bar + 1);
        Show(static_cast<AdsType>(*type), placeId, AdChannel::House);
    } else if (name == ProjectMethod::CloseLandAd) {
        // Closing has nothing to undo for an unreadable type, so the call is ignored without a log
        // line.
        if (const std::optional<int> type = ValueText::ToInt(param))
            Close(static_cast<AdsType>(*type), AdChannel::House);
    }
}

std::string SimulatedPlatform::CustomProjectMethodByString(std::string_view name, std::string_view) {
    // Every other query answers an empty text, so "isAppDownload", for one, never answers "1"
    // here.
    if (name != ProjectMethod::GetUserId) return {};
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->DeviceUniqueIdentifier() : std::string();
}

void SimulatedPlatform::ShowAdByUI(const QKAdData& record, AdChannel channel) {
    const AdMessages messages = MessagesOf(channel);
    // "Shown" always goes out before the reward. Banners are rewarded straight after it, while a
    // video's reward waits for ShowVideo to finish. A type that is neither gets the status alone.
    Send(messages.Status, record);
    QKAdData done = record;
    done.mStatus = CallBackStatus::CALL_SUCCESS;
    const std::string name = AdsTypeName(record.mType);
    if (IsVideo(record.mType)) {
        ShowVideo(done, channel);
    } else if (record.mType == AdsType::AT_Banner_Bottom || record.mType == AdsType::AT_NativeBanner) {
        Send(messages.Reward, done);
        if (CanShowBannerView) m_BottomBannerView.Show(name);
    } else if (record.mType == AdsType::AT_Banner_Top) {
        Send(messages.Reward, done);
        if (CanShowBannerView) m_TopBannerView.Show(name);
    }
}

void SimulatedPlatform::ShowVideo(const QKAdData& done, AdChannel channel) {
    // A house video also reports its close, as the SDK's own landing page does: the game holds still
    // from its "shown" to its "closed".
    auto finish = [receiver = m_Receiver, done, channel] {
        PlatformComponentBase* platform = receiver.Get();
        if (!platform) return;
        const AdMessages messages = MessagesOf(channel);
        platform->ReceiveNativeMessage(messages.Reward, QKModelBase::Serialization(done));
        // Handling the reward may destroy the receiver, so the reference is tested again before
        // the pointer is used for the close report. Network videos stop after the reward.
        if (channel != AdChannel::House || !receiver.Get()) return;
        QKAdData closed = done;
        closed.mStatus = CallBackStatus::CALL_CLOSE;
        platform->ReceiveNativeMessage(messages.Status, QKModelBase::Serialization(closed));
    };
    // With no view to watch, the video counts as finished at once: the reward follows the "shown"
    // message within the same timer callback.
    if (!CanShowVideoView || !HasVideoView()) {
        finish();
        return;
    }
    // A view without a close button could never be ended by the player and the game would wait for
    // its reward for ever, so the video is completed without being shown.
    if (!m_VideoView.HasCloseButton()) {
        QKDebug::Log("未找到编辑器的关闭按钮 默认 不显示了");
        finish();
        return;
    }
    // From here the reward depends on the player's press after VideoSeconds. Hiding the view
    // before that drops the callback, and no reward is sent.
    m_VideoView.ShowVideo(AdsTypeName(done.mType), VideoSeconds, std::move(finish));
}

void SimulatedPlatform::CloseAdByUI(const QKAdData& record) {
    // Only banners are taken down here. A video view is left alone, since it closes through its
    // own button.
    if (!CanShowBannerView) return;
    if (record.mType == AdsType::AT_Banner_Top) m_TopBannerView.Hide();
    if (record.mType == AdsType::AT_Banner_Bottom || record.mType == AdsType::AT_NativeBanner)
        m_BottomBannerView.Hide();
}

}  // namespace qk
