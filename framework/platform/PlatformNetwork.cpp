// The network state with its connectivity re-check.
#include "framework/platform/PlatformNetwork.h"

#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "runtime/engine/device/NetworkReachability.h"

namespace qk {
namespace {

// A failed probe is tried again after this long, up to kMaxFailedProbes failures in the run.
constexpr float kNetworkRecheckSeconds = 60.0f;
constexpr int kMaxFailedProbes = 10;

}  // namespace

EnumNetWorkState PlatformNetwork::GetNetWorkState() {
    switch (engine::InternetReachability::Current()) {
        case engine::NetworkReachability::NotReachable: return EnumNetWorkState::No;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return EnumNetWorkState::Wifi;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return EnumNetWorkState::Mobile;
    }
    return EnumNetWorkState::None;
}

ConnectivityProbe& PlatformNetwork::Probe() {
    if (!m_Probe) m_Probe = ConnectivityProbe::MakeDefault();
    return *m_Probe;
}

// An offline device needs no probe; a device that says it is connected is believed, except that a
// state of AloneAPPNotNet (the last probe failed) stays until a probe gets through.
void PlatformNetwork::UpdateNetWork(ConnectivityProbe::Answer answer) {
    const EnumNetWorkState current = GetNetWorkState();
    if (current == EnumNetWorkState::No) {
        NetWorkState = EnumNetWorkState::No;
        Probe().Stop();
        return;
    }
    const bool unreached = NetWorkState == EnumNetWorkState::AloneAPPNotNet;
    if (!unreached) NetWorkState = current;
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    if (!unreached && !(config && config->CustomBool("OpenCheckNet"))) return;
    Probe().Start(std::move(answer));
}

void PlatformNetwork::OnProbeResult(bool reached, std::function<void()> recheck) {
    if (reached) {
        NetWorkState = GetNetWorkState();
        return;
    }
    if (mAloneNotNetCheckCount >= kMaxFailedProbes) return;
    NetWorkState = EnumNetWorkState::AloneAPPNotNet;
    ++mAloneNotNetCheckCount;
    m_Timers.Cancel(m_Recheck);
    m_Recheck = m_Timers.Once(kNetworkRecheckSeconds, std::move(recheck), timer::TimerClock::Real);
}

}  // namespace qk
