#pragma once
#include <optional>

namespace Morvane::Network {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The platform's network reachability: a local network when a non-loopback
// interface is up (or, under NOCTILO_NET=loopback, always, since loopback is
// then the whole network); tests may fix the answer.
class Reachability {
public:
    static NetworkReachability networkReachability();
    static void SetOverride(std::optional<NetworkReachability> value);
};

} // namespace Morvane::Network
