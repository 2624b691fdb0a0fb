#pragma once
#include <string>

#include "common/Services/Core/RequestType.h"

namespace Morvane::Service::Core {

// The maker's server addresses as the services ask for them (see
// ServerAddresses: the build's settings under the user's), empty when unset:
// one per request type, the content-pack storage and the connectivity check's
// ping target.
class ServerSettings {
public:
    static std::string GraphQLUrl(RequestType type);
    static std::string StorageUrl();
    static std::string PingAddress();
    // The account server of the sign-in, no trailing slash.
    static std::string AccountUrl();
    // The static file server (the stargazing parameters), no trailing slash.
    static std::string StaticFilesUrl();
};

} // namespace Morvane::Service::Core
