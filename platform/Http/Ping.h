#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace Engine {

// One echo to an IPv4 address, measured on a thread of its own. Tries an
// ICMP datagram socket (allowed by net.ipv4.ping_group_range), then a raw
// ICMP socket (privileged), then times a TCP connect to the target's port
// 443, whose answer (accept or refusal) is one round trip, so the check works
// without ICMP rights. Under NOCTILO_NET=loopback only 127.0.0.1 is pinged.
class Ping {
public:
    enum class Method { Auto, IcmpDatagram, IcmpRaw, TcpConnect };

    explicit Ping(const std::string& address, Method method = Method::Auto);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool isDone() const;
    // The round trip in milliseconds once done; -1 when none was measured.
    int time() const;

    // The TCP port of the fallback; tests point it at a local listener.
    static void SetTcpPort(int port);
    static constexpr double TimeoutSeconds = 4.0;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Engine
