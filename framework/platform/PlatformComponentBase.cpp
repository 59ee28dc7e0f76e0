// The platform component's start-up, bridge, native-message routing, plain forwards, parameter
// dictionaries, custom actions with their answers, and the simulated background.
#include "framework/platform/PlatformComponentBase.h"

#include <array>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/JniComponent.h"
#include "framework/platform/QKConstant.h"
#include "framework/platform/SimulatedPlatform.h"
#include "framework/platform/ValueText.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/appfw/sound/SoundGroup.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/SystemInfo.h"
#include "runtime/engine/time/Time.h"

namespace qk {
namespace {

using ActionName = QKConstant::ActionName;

// Ticks (100 ns) from 0001-01-01 to 1970-01-01, the origin of the local time in ticks.
constexpr std::int64_t kTicksTo1970 = 621355968000000000;

struct MessageRoute {
    std::string_view Operation;
    void (*Run)(PlatformComponentBase& platform, std::string_view payload);
};

// The operations the framework's component receives; a subclass routes its own before these.
constexpr std::array<MessageRoute, 11> kRoutes{{
    {"AdStatusListen", [](PlatformComponentBase& p, std::string_view s) { p.AdStatusListen(s); }},
    {"OnVideoAdReward", [](PlatformComponentBase& p, std::string_view s) { p.OnVideoAdReward(s); }},
    {"LoginData", [](PlatformComponentBase& p, std::string_view s) { p.LoginData(s); }},
    {"PlatformCallBack", [](PlatformComponentBase& p, std::string_view s) { p.PlatformCallBack(s); }},
    {"DoCustomCallBack", [](PlatformComponentBase& p, std::string_view s) { p.DoCustomCallBack(s); }},
    {"FireBaseRemoteConfigData", [](PlatformComponentBase& p, std::string_view s) { p.FireBaseRemoteConfigData(s); }},
    {"OnGetSnapshot", [](PlatformComponentBase& p, std::string_view s) { p.OnGetSnapshot(s); }},
    {"OnGetMultipleSnapshots", [](PlatformComponentBase& p, std::string_view s) { p.OnGetMultipleSnapshots(s); }},
    {"IsOpenDebug", [](PlatformComponentBase& p, std::string_view s) { p.IsOpenDebug(s); }},
    {"SimulateBackgroundAction", [](PlatformComponentBase& p, std::string_view s) { p.SimulateBackgroundAction(s); }},
    {"EnterForeground", [](PlatformComponentBase& p, std::string_view) { p.EnterForeground(); }},
}};

std::string BoolText(bool value) { return value ? "True" : "False"; }

appfw::SoundGroup* SoundGroupNamed(const std::string& name) {
    return GameEntryBase::Sound ? GameEntryBase::Sound->GetSoundGroup(name) : nullptr;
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

void PlatformComponentBase::InitPlatform() {
    ChangingClassName();
    if (UseNativeBridge) {
        m_Owned.Value->Bridge = std::make_unique<JniComponent>(mClassName);
    } else {
        m_Owned.Value->Bridge = std::make_unique<SimulatedPlatform>(*this);
    }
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

// ---- Start-up and forwards.

void PlatformComponentBase::InitSdk(int type) {
    if (isInit) return;
    isInit = true;
    Platform().InitSdk(type);
}

// A reader, but the first call of any kind makes the bridge.
std::string PlatformComponentBase::GetChannel() const {
    return const_cast<PlatformComponentBase*>(this)->Platform().GetChannel();
}

void PlatformComponentBase::SendEvent(std::string_view eventName, ParamDictionary dictionary, bool shuShu) {
    if (shuShu) dictionary.Set("ShuShu", "true");
    const std::string json = dictionary.Count() > 0 ? ToJson(dictionary) : std::string();
    RecycleDic(std::move(dictionary));
    SendEvent(eventName, json);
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
    appfw::SoundGroup* music = SoundGroupNamed("Music");
    appfw::SoundGroup* sound = SoundGroupNamed("Sound");
    if (dataStr == "1") {
        // A repeated "go to background" must not overwrite the player's volumes with the silence.
        if (m_InSimulatedBackground) return;
        m_InSimulatedBackground = true;
        m_TimeScaleBeforeBackground = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        if (music) {
            _MusicVolume = music->Volume();
            music->SetVolume(0.0f);
        }
        if (sound) {
            _SoundVolume = sound->Volume();
            sound->SetVolume(0.0f);
        }
        return;
    }
    // A resume without a background before it has nothing to restore: the volumes are the player's.
    if (!m_InSimulatedBackground) return;
    m_InSimulatedBackground = false;
    engine::Time::SetTimeScale(m_TimeScaleBeforeBackground);
    if (music) music->SetVolume(_MusicVolume);
    if (sound) sound->SetVolume(_SoundVolume);
}

// ---- Parameter dictionaries and custom actions.

PlatformComponentBase::ParamDictionary PlatformComponentBase::ParamDic() {
    if (mParamList.empty()) return {};
    ParamDictionary oldest = std::move(mParamList.front());
    mParamList.erase(mParamList.begin());
    return oldest;
}

void PlatformComponentBase::RecycleDic(ParamDictionary dictionary) {
    if (mParamList.size() >= ParamPoolSize) return;
    dictionary.Clear();
    mParamList.push_back(std::move(dictionary));
}

std::string PlatformComponentBase::ToJson(const ParamDictionary& dictionary) {
    appfw::OrderedJson object = appfw::OrderedJson::object();
    for (std::size_t i = 0; i < dictionary.Count(); ++i) object[dictionary.Keys()[i]] = dictionary.Values()[i];
    return appfw::ToJsonText(object);
}

void PlatformComponentBase::CustomMethod(std::string_view eventName, std::string_view paramJson) {
    if (eventName.find(ActionName::LogNormal) == std::string_view::npos) {
        QKDebug::LogD("CustomMethod eventName: {0} , param:  {1}", std::string(eventName), std::string(paramJson));
    }
    Platform().CustomMethod(eventName, paramJson);
}

void PlatformComponentBase::CustomMethod(std::string_view eventName, ParamDictionary param) {
    const std::string json = ToJson(param);
    RecycleDic(std::move(param));
    CustomMethod(eventName, json);
}

std::string PlatformComponentBase::CustomMethodByString(std::string_view eventName, std::string_view paramJson) {
    QKDebug::LogD("CustomMethodByString call eventName: {0} , paramJoson:  {1}", std::string(eventName),
                  std::string(paramJson));
    std::string answer = Platform().CustomMethodByString(eventName, paramJson);
    QKDebug::LogD("CustomMethodByString retString: {0}", answer);
    return answer;
}

std::string PlatformComponentBase::CustomMethodByString(std::string_view eventName, ParamDictionary param) {
    const std::string json = ToJson(param);
    RecycleDic(std::move(param));
    return CustomMethodByString(eventName, json);
}

void PlatformComponentBase::CustomMethodByCallBack(std::string_view eventName, std::string_view paramJson,
                                                   std::string callBackName, CustomCallback callBack) {
    AddCustomCallBack(std::move(callBackName), std::move(callBack));
    CustomMethod(eventName, paramJson);
}

void PlatformComponentBase::CustomMethodWithAnswer(std::string_view action, ParamDictionary param,
                                                   CustomCallback callBack) {
    std::string name = NewCallBackName(action);
    param.Set("callBackName", name);
    AddCustomCallBack(std::move(name), std::move(callBack));
    CustomMethod(action, std::move(param));
}

void PlatformComponentBase::AddCustomCallBack(std::string registerName, CustomCallback callBack) {
    if (!callBack) return;
    mCustomCallBacks.insert_or_assign(std::move(registerName), std::move(callBack));
}

void PlatformComponentBase::DoCustomCallBack(std::string_view data) {
    std::string callBackName;
    const appfw::JsonParseResult parsed = appfw::ParseJson(data);
    if (parsed.ok && parsed.value.is_object()) {
        const auto member = parsed.value.find("callBackName");
        if (member != parsed.value.end() && member->is_string()) callBackName = member->get<std::string>();
    }
    QKDebug::LogD("DoCustomCallBack callBackName: {0}, data: {1}", callBackName, std::string(data));
    const auto found = mCustomCallBacks.find(callBackName);
    if (found == mCustomCallBacks.end()) return;
    CustomCallback callBack = std::move(found->second);
    mCustomCallBacks.erase(found);
    callBack(std::string(data));
}

std::string PlatformComponentBase::NewCallBackName(std::string_view actionName) {
    const std::int64_t localTicks =
        QKTimeUtils::CurrentNetTime().time_since_epoch().count() + kTicksTo1970;
    return std::string(actionName) + "_" + std::to_string(localTicks) + "_" + std::to_string(++m_CallBackSerial);
}

void PlatformComponentBase::GotoReview(int star) { CustomMethod(ActionName::GotoReview, std::to_string(star)); }

void PlatformComponentBase::SubmitScore(int type, std::int64_t score, std::string_view) {
    ParamDictionary param = ParamDic();
    param.Set("type_int", std::to_string(type));
    param.Set("score_long", std::to_string(score));
    CustomMethod(ActionName::SubmitScore, std::move(param));
}

void PlatformComponentBase::SubmitScoreByCallBack(int type, std::int64_t score, CustomCallback callBack) {
    ParamDictionary param = ParamDic();
    param.Set("type_int", std::to_string(type));
    param.Set("score_long", std::to_string(score));
    CustomMethodWithAnswer(ActionName::SubmitScore, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LeaderboardsData(int type) {
    ParamDictionary param = ParamDic();
    param.Set("type_int", std::to_string(type));
    CustomMethod(ActionName::LeaderboardScores, std::move(param));
}

PlatformComponentBase::ParamDictionary PlatformComponentBase::ScoresParam(int type, std::string_view timeSpan,
                                                                          std::string_view collection) {
    ParamDictionary param = ParamDic();
    param.Set("type_int", std::to_string(type));
    param.Set("timeSpan", std::string(timeSpan));
    param.Set("collection", std::string(collection));
    return param;
}

void PlatformComponentBase::LoadTopScores(int type, std::string_view timeSpan, std::string_view collection,
                                          int maxResults, bool forceReload, CustomCallback callBack) {
    ParamDictionary param = ScoresParam(type, timeSpan, collection);
    param.Set("maxResults_int", std::to_string(maxResults));
    param.Set("forceReload_boolean", BoolText(forceReload));
    CustomMethodWithAnswer(ActionName::LoadTopScores, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                                   CustomCallback callBack) {
    CustomMethodWithAnswer(ActionName::LoadCurrentPlayerScore, ScoresParam(type, timeSpan, collection),
                           std::move(callBack));
}

void PlatformComponentBase::LoadPlayerCenteredScores(int type, std::string_view timeSpan,
                                                     std::string_view collection, int maxResults, bool forceReload,
                                                     CustomCallback callBack) {
    ParamDictionary param = ScoresParam(type, timeSpan, collection);
    param.Set("maxResults_int", std::to_string(maxResults));
    param.Set("forceReload_boolean", BoolText(forceReload));
    CustomMethodWithAnswer(ActionName::LoadPlayerCenteredScores, std::move(param), std::move(callBack));
}

void PlatformComponentBase::GetLeaderboardPlayIcon(std::string_view playerId, CustomCallback callBack) {
    ParamDictionary param = ParamDic();
    param.Set("playerId", std::string(playerId));
    CustomMethodWithAnswer(ActionName::GetLeaderboardPlayIcon, std::move(param), std::move(callBack));
}

void PlatformComponentBase::ShowSavedGamesUI() { CustomMethod(ActionName::ShowSavedGamesUI, std::string_view()); }

void PlatformComponentBase::WriteSnapshot(std::string_view saveData, CustomCallback callBack) {
    ParamDictionary param = ParamDic();
    param.Set("saveData", std::string(saveData));
    CustomMethodWithAnswer(ActionName::WriteSnapshot, std::move(param), std::move(callBack));
}

void PlatformComponentBase::ResolvedSnapshot(bool isSaveConflict, CustomCallback callBack) {
    ParamDictionary param = ParamDic();
    param.Set("isSaveConflict_boolean", BoolText(isSaveConflict));
    CustomMethodWithAnswer(ActionName::ResolvedSnapshot, std::move(param), std::move(callBack));
}

void PlatformComponentBase::LoadSnapshot(std::string_view saveName) {
    ParamDictionary param = ParamDic();
    param.Set("saveName", std::string(saveName));
    CustomMethod(ActionName::LoadSnapshot, std::move(param));
}

void PlatformComponentBase::LogNormal(std::string_view param) { CustomMethod(ActionName::LogNormal, param); }
void PlatformComponentBase::LogPerfStart(std::string_view param) { CustomMethod(ActionName::LogPerfStart, param); }
void PlatformComponentBase::LogPerfStop(std::string_view param) { CustomMethod(ActionName::LogPerfStop, param); }

void PlatformComponentBase::LocalNotification(std::string_view title, std::string_view content, std::int64_t time) {
    ParamDictionary param = ParamDic();
    param.Set("title", std::string(title));
    param.Set("content", std::string(content));
    param.Set("time_long", std::to_string(time));
    CustomMethod(ActionName::LocalNotification, std::move(param));
}

void PlatformComponentBase::PrivacyPolicy() { CustomMethod(ActionName::PrivacyPolicy, "privacy"); }

std::string PlatformComponentBase::GetPrivacyPolicyUrl() {
    return CustomMethodByString(ActionName::PrivacyPolicy, "privacy");
}

std::string PlatformComponentBase::GetDeviceLevel() { return CustomMethodByString(ActionName::GetDeviceLevel, ""); }

bool PlatformComponentBase::JoinQQGroup(std::string_view key) {
    return ValueText::ToBool(CustomMethodByString(ActionName::JoinQQGroup, key)).value_or(false);
}

void PlatformComponentBase::SetAdBlockingStatus(bool blocking) {
    CustomMethod(ActionName::AdBlocking, blocking ? "true" : "false");
}

void PlatformComponentBase::ShowSplashStatus(bool show) { CustomMethod("ShowSplashStatus", BoolText(show)); }

std::string PlatformComponentBase::CMPPolicyStatus() {
    return CustomMethodByString(ActionName::CMPPolicy, "consentStatus");
}

void PlatformComponentBase::CMPPolicy(std::string_view param) { CustomMethod(ActionName::CMPPolicy, param); }

}  // namespace qk
