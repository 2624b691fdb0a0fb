#pragma once

namespace Morvane::Service {

// Enters the server services in the registry's factory table and installs
// them where the start-up code waits for them: the configuration data
// provider, the remote configuration and the connectivity checker.
class ServerServices {
public:
    static void Register();
};

} // namespace Morvane::Service
