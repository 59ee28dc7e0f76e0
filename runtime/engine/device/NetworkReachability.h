// Whether the device has a network connection, and of which kind: the engine's reachability, read
// from the network interfaces on the desktop (a connection there is always a local-area one).
#pragma once

#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Main thread only. Says nothing about whether the internet is reached beyond the device's own link.
class InternetReachability {
public:
    // The override when one is set; else a local-area connection when an interface other than
    // loopback is up and running with an address, and not reachable otherwise.
    static NetworkReachability Current();
    // Tests and tools set what Current answers; nothing goes back to reading the interfaces.
    static void SetOverride(std::optional<NetworkReachability> reachability) { s_Override = reachability; }

private:
    static inline std::optional<NetworkReachability> s_Override;
};

}  // namespace engine
