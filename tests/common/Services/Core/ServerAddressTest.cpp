#include "common/Services/Core/ServerAddress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Morvane::Service::Core::ServerAddress;
using Kind = ServerAddress::Kind;

struct AddressCase {
    Kind kind;
    std::string value;
    std::string problem; // "" for a usable address
    friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.value << '"'; }
};

class ServerAddressCheck : public testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressCheck, TellsWhyAValueIsNoAddress) {
    EXPECT_EQ(ServerAddress::Problem(GetParam().kind, GetParam().value), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerAddressCheck,
    testing::Values(
        // Good: either scheme in any case, a name or an IP address, a port, a path or a trailing slash.
        AddressCase{Kind::Base, "https://api.example.org/graphql", ""},
        AddressCase{Kind::Base, "http://127.0.0.1:8080", ""}, AddressCase{Kind::Base, "HTTPS://Example.org/", ""},
        AddressCase{Kind::Base, "http://[::1]:9000/x/", ""},
        AddressCase{Kind::Base, "https://gallery.example.org/-/", ""},
        AddressCase{Kind::Base, "https://cdn-2.example.org/a%20b", ""},
        // Bad.
        AddressCase{Kind::Base, "", "is empty"},
        AddressCase{Kind::Base, "ftp://example.org", "does not begin with http:// or https://"},
        AddressCase{Kind::Base, "example.org", "does not begin with http:// or https://"},
        AddressCase{Kind::Base, "https:/example.org", "does not begin with http:// or https://"},
        AddressCase{Kind::Base, "https://", "has no host"}, AddressCase{Kind::Base, "http:///path", "has no host"},
        AddressCase{Kind::Base, "http://:8080/", "has no host"},
        AddressCase{Kind::Base, "https://example .org", "holds a space or a control character"},
        AddressCase{Kind::Base, " https://example.org", "holds a space or a control character"},
        AddressCase{Kind::Base, "https://example.org/\t", "holds a space or a control character"},
        AddressCase{Kind::Base, "https://example.org/?key=1", "has a query or a fragment"},
        AddressCase{Kind::Base, "https://example.org/#top", "has a query or a fragment"},
        AddressCase{Kind::Base, "https://user:secret@example.org", "holds a user name or password"},
        AddressCase{Kind::Base, "http://example.org:0", "has a port that is not 1 to 65535"},
        AddressCase{Kind::Base, "http://example.org:65536", "has a port that is not 1 to 65535"},
        AddressCase{Kind::Base, "http://example.org:80a", "has a port that is not 1 to 65535"},
        AddressCase{Kind::Base, "http://example.org:", "has a port that is not 1 to 65535"},
        AddressCase{Kind::Base, "http://exa_mple.org", "has a host that is no name or IP address"},
        AddressCase{Kind::Base, "http://.example.org", "has a host that is no name or IP address"},
        AddressCase{Kind::Base, "http://example..org", "has a host that is no name or IP address"},
        AddressCase{Kind::Base, "http://[zz::1]/", "has a host that is no name or IP address"},
        // The ping target is a bare IPv4 address.
        AddressCase{Kind::Ipv4, "192.0.2.1", ""}, AddressCase{Kind::Ipv4, "0.0.0.0", ""},
        AddressCase{Kind::Ipv4, "255.255.255.255", ""},
        AddressCase{Kind::Ipv4, "256.1.1.1", "is no IPv4 address like 192.0.2.1"},
        AddressCase{Kind::Ipv4, "1.2.3", "is no IPv4 address like 192.0.2.1"},
        AddressCase{Kind::Ipv4, "1.2.3.4.5", "is no IPv4 address like 192.0.2.1"},
        AddressCase{Kind::Ipv4, "1.2..4", "is no IPv4 address like 192.0.2.1"},
        AddressCase{Kind::Ipv4, "http://1.2.3.4", "is no IPv4 address like 192.0.2.1"},
        AddressCase{Kind::Ipv4, "1.2.3.4 ", "is no IPv4 address like 192.0.2.1"}));

} // namespace
