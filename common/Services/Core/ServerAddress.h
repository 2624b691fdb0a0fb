#pragma once
#include <string>

namespace Morvane::Service::Core {

// What makes a text a usable server address. A base address is an absolute http or https
// address with a host, an optional port and path, and nothing the requests' own paths and
// queries could not be appended to; the connection check's ping target is a dotted IPv4
// address.
class ServerAddress {
public:
    enum class Kind { Base, Ipv4 };

    // Why `value` is no address of that kind, as a few words ("has no host"); "" when it is one.
    static std::string Problem(Kind kind, const std::string& value);
};

} // namespace Morvane::Service::Core
