// The game's platform component: message routing, ad rules and result handling, house ads, analytics
// outlets, remote entries, identity answers, login, vibration, foreground and the SDK's music pause.
#include "game/sdk/PlatformComponent.h"

#include <array>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/ProjectMethods.h"
#include "framework/platform/ValueText.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/SdkServices.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// Routes native messages to handlers and sends the game's own calls out through Platform().
// ReceiveNativeMessage searches a table of these routes first and leaves the rest to the base
// class. An ad request that passes ShowAd's rules goes to the base class, and its answer returns
// through OnVideoAdReward, which frees the ad lock before the caller's callback runs. Remote
// entries land in two maps that the getters read. The SdkServices hooks are optional and tested
// before each call, and splash ads and music pauses both set the engine's time scale.
struct MessageRoute {
    std::string_view Operation;
    void (*Run)(PlatformComponent& platform, std::string_view payload);
};

// The operations the game's component receives beyond the framework's.
constexpr std::array<MessageRoute, 7> kGameRoutes{{
    {"LandAdStatusListen", [](PlatformComponent& p, std::string_view s) { p.LandAdStatusListen(s); }},
    {"OnVideoLandAdReward", [](PlatformComponent& p, std::string_view s) { p.OnVideoLandAdReward(s); }},
    {"InitFirebaseData", [](PlatformComponent& p, std::string_view s) { p.InitFirebaseData(s); }},
    {"RealName", [](PlatformComponent& p, std::string_view s) { p.RealName(s); }},
    {"AgeLimitTips", [](PlatformComponent& p, std::string_view s) { p.AgeLimitTips(s); }},
    {"PauseMusic", [](PlatformComponent& p, std::string_view) { p.PauseMusic(); }},
    {"ResumeMusic", [](PlatformComponent& p, std::string_view) { p.ResumeMusic(); }},
}};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string OneOrZero(bool value) { return value ? "1" : "0"; }

// The search resumes at the erased spot because the next pair can start there, so no pair remains:
// a"""b becomes a"b, and a""""b becomes ab.
std::string WithoutDoubledQuotes(std::string text) {
    for (std::size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at)) text.erase(at, 2);
    return text;
}

void CloseMessageDialog() {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm)) {
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm);
    }
}

}  // namespace

PlatformComponent* PlatformComponent::Current() {
    // The cast gives null when the registered component is of another type, so callers must test
    // the result.
    return dynamic_cast<PlatformComponent*>(GameEntryBase::Platform.Get());
}

SDKManager& PlatformComponent::Sdk() const { return m_Sdk ? *m_Sdk : SDKManager::Instance(); }

bool PlatformComponent::ReceiveNativeMessage(std::string_view operation, std::string_view payload) {
    // The table is searched before the base class, so an operation listed here would hide a
    // framework one of the same name. A match returns true whatever the handler makes of the
    // payload.
    for (const MessageRoute& route : kGameRoutes) {
        if (route.Operation == operation) {
            route.Run(*this, payload);
            return true;
        }
    }
    return PlatformComponentBase::ReceiveNativeMessage(operation, payload);
}

// ---- Ads.

void PlatformComponent::ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px, int py) {
    const std::string typeName = AdsTypeName(type);
    QKDebug::Log("[ZD]---播放广告：" + typeName);
    if (type == AdsType::AT_Banner_Bottom || type == AdsType::AT_Interstitial || type == AdsType::AT_NativeBanner) {
        QKDebug::Log("[ZD]---" + typeName + " is not shown in this game");
        return;
    }
    // Tested before anything is stored, so a request refused by the lock neither changes
    // TestPlaceId nor uses up the full-screen interval.
    if (Ads().HoldsAdLock()) {
        QKDebug::Log("Ad is playing!");
        if (callBack) callBack(QKAdData(type, std::string(placeId), CallBackStatus::CALL_FALIED));
        return;
    }
    // Set ahead of the interval check, so a full-screen video that is skipped below leaves its
    // place id here too.
    TestPlaceId = std::string(placeId);
    if (type != AdsType::AT_FullScreenVideo) {
        PlatformComponentBase::ShowAd(type, placeId, std::move(callBack), px, py);
        return;
    }
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    // A missing stamp reads as 0, which lets the first request through. The comparison is strict:
    // with a stamp of 1000000, a request at 1060000 is skipped and one at 1060001 goes on.
    if (now - Dictionary().GetLong(ShowInterstitialKey, 0) > FullScreenVideoIntervalMillis) {
        // Stamped before the request is passed on, so a video that then fails to show starts the
        // interval as well.
        Dictionary().SetValue(ShowInterstitialKey, now);
        PlatformComponentBase::ShowAd(type, placeId, std::move(callBack), px, py);
        return;
    }
    // Answered as shown so that the caller goes on, but it is no ad result: nothing is counted or granted.
    QKDebug::Log("Time is not up");
    if (callBack) {
        QKAdData skipped(type, std::string(placeId), CallBackStatus::CALL_SUCCESS);
        // The status alone reads like a shown ad; this message is what marks the answer as a
        // skipped one.
        skipped.mErrorMessage = "Time is not up";
        callBack(skipped);
    }
}

void PlatformComponent::AdStatusListen(std::string_view data) {
    QKDebug::Log("接受到广告监听：" + std::string(data));
    const std::optional<QKAdData> record = PlatformAds::ParseAdData(data);
    if (!record) return;
    QKDebug::LogD("{0}- 广告类型 {1}广告回调类型", AdsTypeName(record->mType), CallBackStatusName(record->mStatus));
    // Only the splash ad touches the game's clock; other types end here after the log.
    if (record->mType != AdsType::AT_SplashAd) return;
    if (record->mStatus == CallBackStatus::CALL_AD_SHOW) {
        engine::Time::SetTimeScale(0.0f);
    } else if (record->mStatus == CallBackStatus::CALL_CLOSE) {
        engine::Time::SetTimeScale(1.0f);
        Sdk().ChangeInterstitiaTime(0);
    }
}

void PlatformComponent::OnVideoAdReward(std::string_view data) {
    QKDebug::Log("[ZD]---接收到广告回调：" + std::string(data));
    const std::optional<QKAdData> record = PlatformAds::ParseAdData(data);
    // Showing and clicking are steps of an ad that is still running. Taking them as results would
    // free the lock and count the ad too early.
    if (!record || record->mStatus == CallBackStatus::CALL_AD_SHOW ||
        record->mStatus == CallBackStatus::CALL_AD_CLICK) {
        return;
    }
    // A lost ad answering after the lock gave way is neither counted nor rewarded, and leaves the lock
    // of the newer request alone.
    if (!Ads().AcceptResult(*record)) return;
    Ads().ReleaseAdLockFor(*record);
    // Counts an accepted result whatever its status, failures included. The hook below is
    // narrower: it needs a rewarded video that ended in CALL_SUCCESS.
    Sdk().AddAdNum(record->mType);
    if (record->mType == AdsType::AT_RewardVideo && record->mStatus == CallBackStatus::CALL_SUCCESS) {
        if (const auto& watched = SdkServices::Instance().OnRewardAdWatched) watched();
    }
    if (record->mStatus == CallBackStatus::CALL_SUCCESS || record->mStatus == CallBackStatus::CALL_CLOSE ||
        record->mStatus == CallBackStatus::CALL_FALIED) {
        CloseMessageDialog();
    }
    // Delivered last, when the lock is released and the dialog closed, so a callback can request
    // the next ad or open a dialog without this result getting in its way.
    Ads().DeliverAdResult(*record);
}

void PlatformComponent::LandAdStatusListen(std::string_view data) {
    // The shared handling runs first; the hook then gets the raw text even when no record could be
    // parsed from it.
    AdStatusListen(data);
    if (const auto& houseAds = SdkServices::Instance().LandAdStatusListen) houseAds(data);
}

void PlatformComponent::OnVideoLandAdReward(std::string_view data) {
    // The shared handler may drop the message, a click for instance, but the hook still hears it
    // and has to judge the status itself.
    OnVideoAdReward(data);
    if (const auto& houseAds = SdkServices::Instance().OnVideoLandAdReward) houseAds(data);
}

void PlatformComponent::ShowLandAd(AdsType type, std::string_view placeId, AdCallback callBack) {
    // Stored before the native call, so that an answer arriving during the call finds its
    // callback. This path does not go through ShowAd, so the lock and interval tests there do not
    // apply.
    Ads().StoreAdCallBack(placeId, std::move(callBack));
    Platform().CustomProjectMethod(ProjectMethod::ShowLandAd,
                                   std::to_string(static_cast<int>(type)) + "|" + std::string(placeId));
}

void PlatformComponent::CloseLandAd(AdsType type) {
    Platform().CustomProjectMethod(ProjectMethod::CloseLandAd, std::to_string(static_cast<int>(type)));
}

void PlatformComponent::StartActivity(int adType, std::string_view placeId, int idx) {
    // Joined with '#', where ShowLandAd uses '|': type 3, place p1 and index 0 give "3#p1#0".
    Platform().CustomProjectMethod(ProjectMethod::StartActivity,
                                   std::to_string(adType) + "#" + std::string(placeId) + "#" + std::to_string(idx));
}

void PlatformComponent::SetSplashAdRemoveTemp(bool remove) {
    Platform().CustomProjectMethod(ProjectMethod::SetSplashAdRemoveTemp, OneOrZero(remove));
}

void PlatformComponent::SetSplashAdRemove(bool remove) {
    Platform().CustomProjectMethod(ProjectMethod::SetSplashAdRemove, OneOrZero(remove));
}

void PlatformComponent::ShowStarFavorBanner() { Platform().CustomProjectMethod(ProjectMethod::BannerShow, "bn01"); }

void PlatformComponent::CloseStarFavorBanner() { Platform().CustomProjectMethod(ProjectMethod::BannerClose, "bn01"); }

bool PlatformComponent::IsAppDownloaded() {
    // Only the exact text "1" counts as downloaded; an empty or any other answer gives false.
    return Platform().CustomProjectMethodByString(ProjectMethod::IsAppDownload, "") == "1";
}

std::string PlatformComponent::GetAppDownloadUrl() {
    return Platform().CustomProjectMethodByString(ProjectMethod::GetAppDownloadUrl, "");
}

// ---- Analytics outlets.

void PlatformComponent::SendVatuEvent(std::string_view eventId, std::string_view jsonData) {
    Platform().CustomProjectMethod(ProjectMethod::SendVatuEvent, std::string(eventId) + "|" + std::string(jsonData));
}

void PlatformComponent::SendVatuEvent(std::string_view eventId) {
    Platform().CustomProjectMethod(ProjectMethod::SendVatuEvent, eventId);
}

void PlatformComponent::SendPivraEvent(std::string_view eventId, std::string_view jsonData) {
    Platform().CustomProjectMethod(ProjectMethod::SendPivraEvent, std::string(eventId) + "|" + std::string(jsonData));
}

void PlatformComponent::SendPivraEvent(std::string_view eventId) {
    Platform().CustomProjectMethod(ProjectMethod::SendPivraEvent, eventId);
}

void PlatformComponent::SendUDataEvent(std::string_view eventName) {
    Platform().CustomProjectMethod(ProjectMethod::OnUDataP1Event, eventName);
}

// ---- Remote configuration, A/B and identity.

void PlatformComponent::InitFirebaseData(std::string_view data) {
    QKDebug::Log("[ZD]---Firebase初始化数据：" + std::string(data));
    QKDebug::Log("[ZD]---Firebase转义后的数据：" + std::string(data));
    const std::optional<FBCDataList> list = QKModelBase::Create<FBCDataList>(data);
    // A delivery that cannot be parsed and an empty list both count as 0 and leave the stored
    // entries as they were.
    const std::size_t count = list ? list->mValue.size() : 0;
    QKDebug::Log("[ZD]---Firebase初始化数据：" + std::to_string(count));
    if (count == 0) {
        engine::Log::Info("[ZD]--- Firebase list是null：" + std::string(data));
        return;
    }
    const SdkServices& services = SdkServices::Instance();
    for (const FBCData& entry : list->mValue) {
        QKDebug::LogD("[ZD]---Firebase云控数据,_key：{0}，value：{1}", entry.mKey, entry.mValue);
        // This marker is tested first and wins: a key such as "new_event_time" contains both
        // markers and is filed as an A/B value only.
        if (Contains(entry.mKey, "new_event")) {
            // A later delivery replaces the entry of the same key, while keys it does not mention
            // keep their old value.
            mABTestDict.insert_or_assign(entry.mKey, entry);
            if (Contains(entry.mKey, "abtest")) {
                QKDebug::LogD("[ZD]---Firebase AB测数据，_key：{0}， value：{1}", entry.mKey, entry.mValue);
                if (services.SetABTestValue) services.SetABTestValue(entry.mKey, entry.mValue);
            }
        } else if (Contains(entry.mKey, "event_time")) {
            // Doubled quotes are dropped for the log only; the map and the seasonal hook get the
            // value as delivered.
            QKDebug::Log("[ZD]---Firebase team：" + WithoutDoubledQuotes(entry.mValue));
            mActivityDict.insert_or_assign(entry.mKey, entry);
            if (Contains(entry.mKey, "christmas_activities") && services.InitActivityData)
                services.InitActivityData(entry.mValue);
        }
    }
}

std::optional<std::string> PlatformComponent::GetABTestData(std::string_view key) const {
    const auto found = mABTestDict.find(key);
    // AddABTest can store any key, so the marker is tested again here and an entry without it is
    // not handed out.
    if (found == mABTestDict.end() || !Contains(key, "new_event")) return std::nullopt;
    return found->second.mValue;
}

// Steps over as many '_' separators as part says, then reads up to the next one. In "100_200" part
// 0 reads 100, and part 1 drops "100_" and reads 200. A value of "100" has no part 1 and gives 0.
std::int64_t PlatformComponent::ActivityTimePart(std::string_view key, std::size_t part) const {
    const auto found = mActivityDict.find(key);
    if (found == mActivityDict.end()) return 0;
    std::string_view value = found->second.mValue;
    for (std::size_t i = 0; i < part; ++i) {
        const std::size_t separator = value.find('_');
        if (separator == std::string_view::npos) return 0;
        value.remove_prefix(separator + 1);
    }
    // For the last piece find returns npos, and substr then takes all that is left.
    return ValueText::ToLong(value.substr(0, value.find('_'))).value_or(0);
}

std::int64_t PlatformComponent::GetActivityStartTime(std::string_view key) const { return ActivityTimePart(key, 0); }

std::int64_t PlatformComponent::GetActivityEndTime(std::string_view key) const { return ActivityTimePart(key, 1); }

void PlatformComponent::RealName(std::string_view data) {
    QKDebug::Log("Tembuk>>> 接收到实名回调：" + std::string(data));
    // Only the exact text "true" passes. The flag is set before the event is fired, so a listener
    // that reads it sees the new answer.
    mIsRealName = data == "true";
    if (GameEntryBase::Event) {
        GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::RealName));
    }
}

void PlatformComponent::AgeLimitTips(std::string_view data) {
    QKDebug::Log("Tembuk>>> 接收到适龄回调：" + std::string(data));
    mAgeTips = std::string(data);
}

// ---- Other.

void PlatformComponent::LoginData(std::string_view data) {
    QKDebug::Log("[ZD]---收到登录回调：" + std::string(data));
    const SdkServices& services = SdkServices::Instance();
    // Starts as failed; only an empty answer leaves it so.
    CallBackStatus state = CallBackStatus::CALL_FALIED;
    if (!data.empty()) {
        const std::size_t separator = data.find('|');
        // Text without a separator still counts as a success but leaves the identity unchanged.
        // "Ann|a.png|x" gives the name Ann and the icon a.png; what follows the second separator
        // is dropped.
        if (separator != std::string_view::npos && services.SetPlayerIdentity) {
            const std::string_view icon = data.substr(separator + 1);
            services.SetPlayerIdentity(std::string(data.substr(0, separator)),
                                       std::string(icon.substr(0, icon.find('|'))));
        }
        state = CallBackStatus::CALL_SUCCESS;
    }
    // Built after the identity is set, so it carries the name and icon the services now report,
    // not the raw text. A failed login carries them too, with the failed state.
    NetLoginData record(services.PlayerName ? services.PlayerName() : std::string(),
                        services.PlayerIconUrl ? services.PlayerIconUrl() : std::string());
    record.mState = state;
    if (!LoginState().HasLoginCallBack()) {
        QKDebug::Log("[ZD]---登录回调为空");
        return;
    }
    // The record is a local of this method, so the callback must copy what it needs and not keep
    // the pointer.
    LoginState().TakeLoginCallBack()(&record);
}

void PlatformComponent::Vibrate(int time) {
    // Without a setting component vibration counts as on, the same as the stored default.
    const int vibrate =
        GameEntryBase::Setting ? GameEntryBase::Setting->GetInt(Constant::SettingKey::VibrateSwitch, 1) : 1;
    if (vibrate != 0) PlatformComponentBase::Vibrate(time);
}

void PlatformComponent::EnterForeground() {
    PlatformComponentBase::EnterForeground();
    Sdk().ChangeInterstitiaTime(5000);
}

// Time stops even when no StopMusic hook is set; ResumeMusic is the counterpart that sets the
// scale back to 1.
void PlatformComponent::PauseMusic() {
    if (const auto& stop = SdkServices::Instance().StopMusic) stop();
    engine::Time::SetTimeScale(0.0f);
}

void PlatformComponent::ResumeMusic() {
    const SdkServices& services = SdkServices::Instance();
    // The home form is asked first, so its music plays when both forms are present.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::HomeForm)) {
        if (services.PlayHomeMusic) services.PlayHomeMusic();
    } else if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::BattleForm)) {
        if (services.PlayBattleMusic) services.PlayBattleMusic();
    }
    // Stands outside the branches, so time runs again even when neither form is open and no music
    // starts.
    engine::Time::SetTimeScale(1.0f);
}

void PlatformComponent::MoreGame() { CustomActions().CustomMethod(Platform(), "MoreGame", CustomActions().ParamDic()); }

std::string PlatformComponent::GetUserId() {
    return Platform().CustomProjectMethodByString(ProjectMethod::GetUserId, "0");
}

std::string PlatformComponent::GetGaid() { return Platform().CustomProjectMethodByString(ProjectMethod::GetGaid, "0"); }

}  // namespace qk::main
