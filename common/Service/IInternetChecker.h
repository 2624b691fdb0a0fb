#pragma once
#include <functional>

namespace Morvane::Service {

// The connectivity checker as the life-cycle timer uses it: a callback run
// after each successful check. The checker itself comes with the server
// services; until it is registered no network event is raised.
class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    virtual std::function<void()>& InternetAvailableAction() = 0;
};

} // namespace Morvane::Service
