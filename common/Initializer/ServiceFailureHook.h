#pragma once
#include <functional>
#include <string>

namespace Morvane {

// Where the service registry sends a service that failed to build. The registry
// sits below the crash reporter, so the reporter plugs itself in here; until it
// does, failures are only logged.
class ServiceFailureHook {
public:
    // The failure's type name and the full message.
    using Reporter = std::function<void(const std::string& typeName, const std::string& message)>;

    // An empty reporter restores the silent default.
    static void Set(Reporter reporter);
    static void Report(const std::string& typeName, const std::string& message);
};

} // namespace Morvane
