// The question the network-state check asks after the device reports a connection: is the internet
// really reached? The framework's probe fetches public pages; tests hand in their own.
#pragma once

#include <functional>
#include <memory>

namespace qk {

// Main thread only. A start while a check runs is ignored (that caller is never answered); Stop
// forgets the caller, so a check in flight answers nobody.
class ConnectivityProbe {
public:
    using Answer = std::function<void(bool reached)>;

    virtual ~ConnectivityProbe() = default;
    virtual void Start(Answer answer) = 0;
    virtual void Stop() = 0;

    // The framework's probe.
    static std::unique_ptr<ConnectivityProbe> MakeDefault();
};

}  // namespace qk
