// The platform component's start-up, bridge, native-message routing, the device operations, the
// simulated background, and the ad and network handlers over their collaborators.
#include "framework/platform/PlatformComponentBase.h"

#include <array>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "framework/net/NetData.h"
#include "framework/platform/GPSaveGameService.h"
#include "framework/platform/JniComponent.h"
#include "framework/platform/SimulatedPlatform.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/appfw/sound/SoundGroup.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/SystemInfo.h"
#include "runtime/engine/time/Time.h"

namespace qk {
namespace {

struct MessageRoute {
    std::string_view Operation;
    void (*Run)(PlatformComponentBase& platform, std::string_view payload);
};

// The operations the framework's component receives; a subclass routes its own before these.
constexpr std::array<MessageRoute, 12> kRoutes{{
    {"AdStatusListen", [](PlatformComponentBase& p, std::string_view s) { p.AdStatusListen(s); }},
    {"OnVideoAdReward", [](PlatformComponentBase& p, std::string_view s) { p.OnVideoAdReward(s); }},
    {"LoginData", [](PlatformComponentBase& p, std::string_view s) { p.LoginData(s); }},
    {"OnPurchaseResult", [](PlatformComponentBase& p, std::string_view s) { p.OnPurchaseResult(s); }},
    // The native answer to a custom action: a JSON object whose "callBackName" names the callback.
    {"PlatformCallBack", [](PlatformComponentBase& p, std::string_view s) { p.CustomActions().DoCustomCallBack(s); }},
    {"DoCustomCallBack", [](PlatformComponentBase& p, std::string_view s) { p.CustomActions().DoCustomCallBack(s); }},
    {"FireBaseRemoteConfigData",
     [](PlatformComponentBase& p, std::string_view s) { p.RemoteConfig().FireBaseRemoteConfigData(s); }},
    {"OnGetSnapshot",
     [](PlatformComponentBase&, std::string_view s) { GPSaveGameService::Instance().OnGetSnapshot(s); }},
    {"OnGetMultipleSnapshots",
     [](PlatformComponentBase&, std::string_view s) { GPSaveGameService::Instance().OnGetMultipleSnapshots(s); }},
    {"IsOpenDebug", [](PlatformComponentBase& p, std::string_view s) { p.IsOpenDebug(s); }},
    {"SimulateBackgroundAction", [](PlatformComponentBase& p, std::string_view s) { p.SimulateBackgroundAction(s); }},
    {"EnterForeground", [](PlatformComponentBase& p, std::string_view) { p.EnterForeground(); }},
}};

appfw::SoundGroup* SoundGroupNamed(const std::string& name) {
    return GameEntryBase::Sound ? GameEntryBase::Sound->GetSoundGroup(name) : nullptr;
}

// Keeps the group's volume and silences it; a group that does not exist (yet) keeps nothing.
void SilenceGroup(const std::string& name, std::optional<float>& kept) {
    appfw::SoundGroup* group = SoundGroupNamed(name);
    kept.reset();
    if (!group) return;
    kept = group->Volume();
    group->SetVolume(0.0f);
}

// Gives back only a volume that was kept, so that no group is ever set to a volume the player did
// not have.
void RestoreGroup(const std::string& name, std::optional<float>& kept) {
    appfw::SoundGroup* group = SoundGroupNamed(name);
    if (group && kept) group->SetVolume(*kept);
    kept.reset();
}

}  // namespace

// ---- The bridge.

PlatformInterface& PlatformComponentBase::Platform() {
    if (!m_Owned.Value->Bridge) InitPlatform();
    return *m_Owned.Value->Bridge;
}

void PlatformComponentBase::SetPlatform(std::unique_ptr<PlatformInterface> platform) {
    m_Owned.Value->Bridge = std::move(platform);
}

StoreInterface& PlatformComponentBase::Store() {
    if (m_Owned.Value->Store) return *m_Owned.Value->Store;
    return Platform();
}

void PlatformComponentBase::SetStore(std::unique_ptr<StoreInterface> store) { m_Owned.Value->Store = std::move(store); }

void PlatformComponentBase::Purchase(std::string_view productId, PurchaseCallback callBack) {
    m_Purchases.Purchase(Store(), productId, std::move(callBack));
}

void PlatformComponentBase::InitPlatform() {
    ChangingClassName();
    if (UseNativeBridge) {
        m_Owned.Value->Bridge = std::make_unique<JniComponent>(mClassName);
    } else {
        m_Owned.Value->Bridge = std::make_unique<SimulatedPlatform>(*this);
    }
}

void PlatformComponentBase::Awake() {
    NetData::ChannelSource = [] {
        PlatformComponentBase* platform = GameEntryBase::Platform.Get();
        return platform ? platform->Platform().GetChannel() : std::string();
    };
}

void PlatformComponentBase::Update() {
    m_Owned.Value->Timers.Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

bool PlatformComponentBase::ReceiveNativeMessage(std::string_view operation, std::string_view payload) {
    for (const MessageRoute& route : kRoutes) {
        if (route.Operation == operation) {
            route.Run(*this, payload);
            return true;
        }
    }
    engine::Log::Warning("Platform: no operation '" + std::string(operation) + "' receives native messages.");
    return false;
}

// ---- Start-up and the device.

void PlatformComponentBase::InitSdk(int type) {
    if (isInit) return;
    isInit = true;
    Platform().InitSdk(type);
}

void PlatformComponentBase::SendEvent(std::string_view eventName, ParamDictionary dictionary, bool shuShu) {
    if (shuShu) dictionary.Set("ShuShu", "true");
    const std::string json = dictionary.Count() > 0 ? PlatformCustomActions::ToJson(dictionary) : std::string();
    m_CustomActions.RecycleDic(std::move(dictionary));
    Platform().OnEventCount(eventName, json);
}

void PlatformComponentBase::RecordCustomException(std::string_view name, std::string_view reason,
                                                  std::string_view stackTrace) {
    QKDebug::LogEST(stackTrace, "{0}-{1}", std::string(name), std::string(reason));
    LogNormal(stackTrace);
    Platform().RecordCustomException(name, reason, stackTrace);
}

bool PlatformComponentBase::IsIpad() {
    std::string model = engine::SystemInfo::DeviceModel();
    const std::size_t first = model.find_first_not_of(" \t\r\n");
    model = first == std::string::npos ? std::string() : model.substr(first);
    for (char& c : model) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return model.starts_with("ipa");
}

void PlatformComponentBase::EnterForeground() { RecoveryCheckNetWork(); }

void PlatformComponentBase::SimulateBackgroundAction(std::string_view dataStr) {
    QKDebug::LogD("SimulateBackgroundAction{0}", std::string(dataStr));
    if (dataStr == "1") {
        // A repeated "go to background" must not overwrite the player's volumes with the silence.
        if (m_InSimulatedBackground) return;
        m_InSimulatedBackground = true;
        m_TimeScaleBeforeBackground = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        SilenceGroup("Music", _MusicVolume);
        SilenceGroup("Sound", _SoundVolume);
        return;
    }
    // A resume without a background before it has nothing to restore: the volumes are the player's.
    if (!m_InSimulatedBackground) return;
    m_InSimulatedBackground = false;
    engine::Time::SetTimeScale(m_TimeScaleBeforeBackground);
    RestoreGroup("Music", _MusicVolume);
    RestoreGroup("Sound", _SoundVolume);
}

// ---- Ads.

void PlatformComponentBase::ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px, int py) {
    m_Ads.ShowAd(Platform(), type, placeId, std::move(callBack), px, py);
}

void PlatformComponentBase::AdStatusListen(std::string_view dataStr) {
    if (const std::optional<QKAdData> data = PlatformAds::ParseAdData(dataStr)) {
        m_Banners.OnBannerStatus(m_Ads, Platform(), *data);
    }
}

void PlatformComponentBase::OnVideoAdReward(std::string_view dataStr) {
    if (const std::optional<QKAdData> data = PlatformAds::ParseAdData(dataStr)) m_Ads.OnVideoAdReward(*data);
}

// ---- Custom actions.

void PlatformComponentBase::CustomMethodByCallBack(std::string_view eventName, std::string_view paramJson,
                                                   std::string callBackName, CustomCallback callBack) {
    m_CustomActions.AddCustomCallBack(std::move(callBackName), std::move(callBack));
    CustomMethod(eventName, paramJson);
}

// ---- Network state.

// The probe may answer after the component is gone: the answer holds it by a checked handle. The
// re-check is a timer of the component's own scheduler and goes with it.
void PlatformComponentBase::UpdateNetWork() {
    Network().UpdateNetWork([self = engine::Ref<PlatformComponentBase>(this)](bool reached) {
        if (PlatformComponentBase* platform = self.Get()) {
            platform->Network().OnProbeResult(reached, [platform] { platform->UpdateNetWork(); });
        }
    });
}

namespace {
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Framework, "PlatformComponentBase", [] {
    PlatformComponentBase::isInit = false;
    PlatformComponentBase::mClassName = "com.qk.service.JniService";
});
}  // namespace

}  // namespace qk
