#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Service/IInternetChecker.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Store {

// Finds out, without the maker's servers, that the internet is reachable
// again: once a minute (or on the next frame after a resume or a forced
// check), while the platform reports a network, one ping; an answer with a
// measured round trip within 2 s runs InternetAvailableAction. Main thread.
class InternetChecker : public Singleton<InternetChecker>, public Service::IInternetChecker {
public:
    // A ping in flight as the checker sees it.
    class IPing {
    public:
        virtual ~IPing() = default;
        virtual bool isDone() const = 0;
        virtual int time() const = 0; // milliseconds; -1 when none was measured
    };
    using PingFactory = std::function<std::unique_ptr<IPing>(const std::string& address)>;

    static constexpr double timeLimit = 60;
    static constexpr double waitingTime = 2;

    Event<>& InternetAvailableAction() override { return internetAvailableAction_; }
    void ForceCheck() { lastTimeCheck = timeLimit; }
    static bool InternetAvailable();

    // The ping target (a build setting by default) and the ping itself; for tests.
    void SetPingAddress(std::string address) { pingAddress = std::move(address); }
    static void SetPingFactory(PingFactory factory);
    bool IsPinging() const { return static_cast<bool>(ping); }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    double lastTimeCheck = timeLimit;
    std::string pingAddress;
    std::unique_ptr<IPing> ping;
    double pingStartTime = 0;
    Event<> internetAvailableAction_;
};

} // namespace Morvane::Store
