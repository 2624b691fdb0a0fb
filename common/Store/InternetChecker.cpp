#include "common/Store/InternetChecker.h"

#include "common/Network/Reachability.h"
#include "common/Services/Core/ServerSettings.h"
#include "platform/Http/Ping.h"
#include "platform/Time/Time.h"

namespace Morvane::Store {
namespace {

class EnginePing : public InternetChecker::IPing {
public:
    explicit EnginePing(const std::string& address) : ping_(address) {}
    bool isDone() const override { return ping_.isDone(); }
    int time() const override { return ping_.time(); }

private:
    Engine::Ping ping_;
};

InternetChecker::PingFactory& Factory() {
    static InternetChecker::PingFactory factory;
    return factory;
}

} // namespace

void InternetChecker::SetPingFactory(PingFactory factory) { Factory() = std::move(factory); }

bool InternetChecker::InternetAvailable() {
    return Network::Reachability::networkReachability() != Network::NetworkReachability::NotReachable;
}

void InternetChecker::Awake() {
    if (pingAddress.empty()) pingAddress = Service::Core::ServerSettings::PingAddress();
    lastTimeCheck = timeLimit;
}

void InternetChecker::OnApplicationPause(bool paused) {
    if (!paused) lastTimeCheck = timeLimit;
}

void InternetChecker::Update() {
    lastTimeCheck += Engine::Time::unscaledDeltaTime();
    if (lastTimeCheck > timeLimit && !ping && !pingAddress.empty() && InternetAvailable()) {
        ping = Factory() ? Factory()(pingAddress) : std::make_unique<EnginePing>(pingAddress);
        pingStartTime = Engine::Time::unscaledTimeAsDouble();
    }
    if (!ping) return;
    if (ping->isDone()) {
        // A ping that ended without a measured round trip reached nobody.
        bool answered = ping->time() >= 0;
        lastTimeCheck = 0;
        ping.reset();
        if (answered) internetAvailableAction_.Raise();
    } else if (Engine::Time::unscaledTimeAsDouble() - pingStartTime >= waitingTime) {
        lastTimeCheck = 0;
        ping.reset();
    }
}

} // namespace Morvane::Store
