/*
 * Answers whether a network is there, asking a fixed override first, then the loopback mode, then
 * the state the system reports for its interfaces.
 */
#include "common/Network/Reachability.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Http/Http.h"

namespace Morvane::Network {
namespace {
// -1 stands for no override, since the enum's values begin at 0.
std::atomic<int> gOverride{-1};
} // namespace

NetworkReachability Reachability::networkReachability() {
    int fixed = gOverride.load();
    if (fixed >= 0) return static_cast<NetworkReachability>(fixed);
    if (Engine::Http::LoopbackOnly()) return NetworkReachability::ReachableViaLocalAreaNetwork;
    std::error_code ec;
    // With an error code, a directory that cannot be opened gives an empty walk and so
    // NotReachable.
    for (auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream in(entry.path() / "operstate");
        std::string state;
        in >> state;
        if (state == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    gOverride = value ? static_cast<int>(*value) : -1;
}

} // namespace Morvane::Network
