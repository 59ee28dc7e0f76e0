// The platform component's login, remote-configuration store, network state with its connectivity
// re-check, and the cloud-save answers.
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/GPSaveGameService.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/ValueText.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/NetworkReachability.h"

namespace qk {
namespace {

// A failed probe is tried again after this long, up to kMaxFailedProbes failures in the run.
constexpr float kNetworkRecheckSeconds = 60.0f;
// The count is tested before it grows, so failures 1 to 10 each mark the state and set a timer,
// and an eleventh does neither.
constexpr int kMaxFailedProbes = 10;

}  // namespace

// ---- Login.

void PlatformComponentBase::Login(LoginCallback callBack, int type) {
    // A second login made while one waits still reaches the native side, but its callback is not
    // kept: the single answer goes to the first caller.
    if (!mLoginCallBack) mLoginCallBack = std::move(callBack);
    Platform().Login(type);
}

PlatformComponentBase::LoginCallback PlatformComponentBase::TakeLoginCallBack() {
    // The slot is emptied before the callback runs, so a callback that calls Login again can store
    // a new one.
    return std::exchange(mLoginCallBack, nullptr);
}

void PlatformComponentBase::LoginData(std::string_view data) {
    std::optional<NetLoginData> record;
    if (!data.empty()) record = QKModelBase::Create<NetLoginData>(data);
    if (record) record->mState = CallBackStatus::CALL_SUCCESS;
    // Set before the callback runs, so the callback already sees the new login state. Empty data
    // and text that does not read both count as a failed login.
    IsGPLogin = record.has_value();
    // The record is a local, so the pointer holds only during the call; a callback that needs the
    // data later must copy it.
    if (LoginCallback callBack = TakeLoginCallBack()) callBack(record ? &*record : nullptr);
}

// ---- Remote configuration.

void PlatformComponentBase::FireBaseRemoteConfigData(std::string_view dataStr) {
    // The store exists from the first message on, even if that message does not read, so its
    // presence does not prove that it has entries.
    if (!mConfigData) mConfigData.emplace();
    QKDebug::LogI("{0}-{1}", std::string("RemoteConfig"), std::string(dataStr));
    const std::optional<FBCDataList> list = QKModelBase::Create<FBCDataList>(dataStr);
    if (!list) return;
    for (const FBCData& entry : list->mValue) {
        // Messages are merged, not swapped in: with a=1, b=2 stored, a message holding only b=3
        // leaves a=1, b=3. For a key repeated in one list the last entry wins.
        if (!entry.mKey.empty()) mConfigData->insert_or_assign(entry.mKey, entry);
    }
}

FBCData* PlatformComponentBase::GetFBCData(std::string_view key) {
    if (!mConfigData) return nullptr;
    const auto found = mConfigData->find(key);
    // Points at the stored entry itself, so a change made through it is seen by later lookups.
    return found == mConfigData->end() ? nullptr : &found->second;
}

// A missing key and a stored zero both give 0; a caller that must tell them apart needs GetFBCData
// and its null.
int PlatformComponentBase::GetConfigInt(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Int() : 0;
}

std::int64_t PlatformComponentBase::GetConfigLong(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Long() : 0;
}

double PlatformComponentBase::GetConfigDouble(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Double() : 0.0;
}

bool PlatformComponentBase::GetConfigBool(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Bool() : false;
}

std::string PlatformComponentBase::GetConfigStr(std::string_view key) const {
    if (!mConfigData) return {};
    const auto found = mConfigData->find(key);
    return found == mConfigData->end() ? std::string() : found->second.mValue;
}

// Reads the raw text through ValueText instead of the entry's own Long(). A missing key or an
// empty value gives 0 silently; only text that fails to convert is logged.
std::int64_t PlatformComponentBase::GetConfigOldLong(std::string_view key) const {
    const std::string text = GetConfigStr(key);
    if (text.empty()) return 0;
    const std::optional<std::int64_t> value = ValueText::ToLong(text);
    if (!value) {
        engine::Log::Warning("Remote configuration '" + std::string(key) + "': the value '" + text +
                             "' is not a whole number; 0 is used.");
    }
    return value.value_or(0);
}

// ---- Network state.

EnumNetWorkState PlatformComponentBase::GetNetWorkState() {
    switch (engine::InternetReachability::Current()) {
        case engine::NetworkReachability::NotReachable: return EnumNetWorkState::No;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return EnumNetWorkState::Wifi;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return EnumNetWorkState::Mobile;
    }
    // Reached only for a value outside the three cases above.
    return EnumNetWorkState::None;
}

ConnectivityProbe& PlatformComponentBase::Probe() {
    // Made on first use, so a probe already in place is kept. The offline path comes through here
    // too and may create the probe just to stop it.
    if (!m_Owned.Value->Probe) m_Owned.Value->Probe = ConnectivityProbe::MakeDefault();
    return *m_Owned.Value->Probe;
}

// An offline device needs no probe; a device that says it is connected is believed, except that a
// state of AloneAPPNotNet (the last probe failed) stays until a probe gets through.
void PlatformComponentBase::UpdateNetWork() {
    const EnumNetWorkState current = GetNetWorkState();
    if (current == EnumNetWorkState::No) {
        // This also clears AloneAPPNotNet: once the device is back online, the next update
        // believes it again without waiting for a probe.
        NetWorkState = EnumNetWorkState::No;
        Probe().Stop();
        return;
    }
    // Must be read before NetWorkState is overwritten, since the old state decides both whether to
    // believe the device and whether to probe.
    const bool unreached = NetWorkState == EnumNetWorkState::AloneAPPNotNet;
    if (!unreached) NetWorkState = current;
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    // After a failed probe the check goes on even with the option off, because only a successful
    // probe or going offline ends that state here. A missing config component counts as off.
    if (!unreached && !(config && config->CustomBool("OpenCheckNet"))) return;
    // The answer may come after the component is gone, so it holds a Ref and drops the result when
    // that yields null.
    Probe().Start([self = engine::Ref<PlatformComponentBase>(this)](bool reached) {
        if (PlatformComponentBase* platform = self.Get()) platform->OnProbeResult(reached);
    });
}

void PlatformComponentBase::OnProbeResult(bool reached) {
    if (reached) {
        // Reachability is read afresh, as the device may have changed from Wifi to Mobile, or gone
        // offline, while the probe ran.
        NetWorkState = GetNetWorkState();
        return;
    }
    // Past the limit the state is left as it is: AloneAPPNotNet stays if it was set, and a state
    // taken from the device is not downgraded.
    if (mAloneNotNetCheckCount >= kMaxFailedProbes) return;
    NetWorkState = EnumNetWorkState::AloneAPPNotNet;
    ++mAloneNotNetCheckCount;
    timer::TimerScheduler& timers = m_Owned.Value->Timers;
    // Cancelling the earlier timer first keeps at most one re-check waiting, however many probes
    // fail in between.
    timers.Cancel(m_Owned.Value->NetworkRecheck);
    m_Owned.Value->NetworkRecheck =
        timers.Once(kNetworkRecheckSeconds, [this] { UpdateNetWork(); }, timer::TimerClock::Real, *this);
}

// ---- Cloud saves.

void PlatformComponentBase::OnGetSnapshot(std::string_view json) { GPSaveGameService::Instance().OnGetSnapshot(json); }

void PlatformComponentBase::OnGetMultipleSnapshots(std::string_view json) {
    GPSaveGameService::Instance().OnGetMultipleSnapshots(json);
}

}  // namespace qk
