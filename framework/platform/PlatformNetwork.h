// The platform component's network state: the device's reachability, checked with the connectivity
// probe while it claims a connection, and re-checked a minute after a failed probe.
#pragma once

#include <functional>
#include <memory>

#include "framework/platform/ConnectivityProbe.h"
#include "framework/platform/PlatformRecords.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk {

// Main thread only. Lives beside the scheduler whose timer it uses and goes with it.
class PlatformNetwork {
public:
    explicit PlatformNetwork(timer::TimerScheduler& timers) : m_Timers(timers) {}

    EnumNetWorkState NetWorkState = EnumNetWorkState::No;
    int mAloneNotNetCheckCount = 0;  // failed connectivity probes over the run; never reset

    // From the device's reachability now.
    static EnumNetWorkState GetNetWorkState();
    bool GetNetWorkIsOpen() const {
        return NetWorkState == EnumNetWorkState::Wifi || NetWorkState == EnumNetWorkState::Mobile;
    }
    // The stand-in for the connectivity probe (tests); without one the framework's probe is used.
    void SetConnectivityProbe(std::unique_ptr<ConnectivityProbe> probe) { m_Probe = std::move(probe); }

    // Takes the device's state; while the device says it is connected and the custom value
    // "OpenCheckNet" is set, the probe checks that the internet is really reached. answer is how the
    // probe's result comes back to OnProbeResult.
    void UpdateNetWork(ConnectivityProbe::Answer answer);
    // A failed probe marks AloneAPPNotNet and runs recheck 60 s later, up to 10 failures over the run.
    void OnProbeResult(bool reached, std::function<void()> recheck);

private:
    ConnectivityProbe& Probe();

    timer::TimerScheduler& m_Timers;
    std::unique_ptr<ConnectivityProbe> m_Probe;
    timer::TimerHandle m_Recheck;
};

}  // namespace qk
