/*
 * Measures one round trip to an IPv4 address on a detached thread and lets the owner poll for the
 * result. The constructor starts Measure, which picks ICMP or TCP; the thread then writes the
 * milliseconds into the shared State and raises done. The attempts of one ping share a single
 * deadline, so falling back to another method does not lengthen the wait.
 */
#include "platform/Http/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace Engine {

struct Ping::State {
    std::atomic<bool> done{false};
    std::atomic<int> ms{-1};
};

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<int> gTcpPort{443};

// Clamped at zero because poll takes a negative timeout as a wait without end.
int RemainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Ones' complement sum of big-endian 16-bit words, inverted. Carries are folded back into the low
// half: 0x1fffe becomes 0xfffe + 1 = 0xffff, and the result is 0.
std::uint16_t Checksum(const unsigned char* data, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (n & 1) sum += data[n - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// nullopt: this method cannot be used here; -1: no answer.
std::optional<int> IcmpEcho(const sockaddr_in& to, int type, Clock::time_point deadline) {
    int fd = socket(AF_INET, type, IPPROTO_ICMP);
    if (fd < 0) return std::nullopt;
    static std::atomic<std::uint16_t> sequence{1};
    // Echoes take successive numbers from one counter, so pings running at once can tell their
    // replies apart; it wraps from 65535 to 0.
    std::uint16_t seq = sequence++;
    std::uint16_t ident = static_cast<std::uint16_t>(getpid() & 0xffff);
    unsigned char packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = ident >> 8;
    packet[5] = ident & 0xff;
    packet[6] = seq >> 8;
    packet[7] = seq & 0xff;
    std::memcpy(packet + 8, "noctilo!", 8);
    // Computed while bytes 2 and 3 are still zero, because the sum covers its own field.
    std::uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xff;
    auto start = Clock::now();
    if (sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        close(fd);
        return -1;
    }
    int result = -1;
    // Loops because other packets can arrive first; each is skipped and the wait goes on with what
    // is left of the deadline.
    while (RemainingMs(deadline) > 0) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, RemainingMs(deadline)) <= 0) break;
        unsigned char reply[1500];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) continue;
        const unsigned char* icmp = reply;
        if (type == SOCK_RAW) {
            // A raw socket delivers the IPv4 header too. Its low nibble counts 32-bit words, so a
            // first byte of 0x45 means 5 * 4 = 20 bytes to skip.
            std::size_t header = static_cast<std::size_t>(reply[0] & 0x0f) * 4;
            if (static_cast<std::size_t>(n) < header + 8) continue;
            icmp = reply + header;
            n -= static_cast<ssize_t>(header);
        }
        if (n < 8 || icmp[0] != ICMP_ECHOREPLY || from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
        std::uint16_t gotSeq = static_cast<std::uint16_t>((icmp[6] << 8) | icmp[7]);
        // A datagram socket rewrites the identifier to its own port; only the raw one checks it.
        std::uint16_t gotId = static_cast<std::uint16_t>((icmp[4] << 8) | icmp[5]);
        if (gotSeq != seq || (type == SOCK_RAW && gotId != ident)) continue;
        result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        break;
    }
    close(fd);
    return result;
}

int TcpRoundTrip(sockaddr_in to, Clock::time_point deadline) {
    to.sin_port = htons(static_cast<std::uint16_t>(gTcpPort.load()));
    // Non-blocking, so connect returns at once and the poll below can hold the attempt to the
    // deadline.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    auto start = Clock::now();
    int result = -1;
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (rc == 0 || errno == ECONNREFUSED) {
        // Zero only marks success here; the elapsed time replaces it below.
        result = 0;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, RemainingMs(deadline)) > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            // A refusal is the host's own answer, so it counts as a round trip.
            if (err == 0 || err == ECONNREFUSED) result = 0;
        }
    }
    if (result == 0)
        result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    close(fd);
    return result;
}

int Measure(const std::string& address, Ping::Method method) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Only a dotted IPv4 literal passes; a host name gives -1, with no lookup.
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return -1;
    const char* net = std::getenv("NOCTILO_NET");
    if (net && std::strcmp(net, "loopback") == 0 && to.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return -1;
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(Ping::TimeoutSeconds * 1000));
    using M = Ping::Method;
    if (method == M::Auto || method == M::IcmpDatagram) {
        // An optional holding -1 still counts as set, so a missed reply ends the ping here. Only
        // nullopt, for a socket that could not be opened, moves Auto on to the next method.
        if (auto r = IcmpEcho(to, SOCK_DGRAM, deadline)) return *r;
        if (method != M::Auto) return -1;
    }
    if (method == M::Auto || method == M::IcmpRaw) {
        if (auto r = IcmpEcho(to, SOCK_RAW, deadline)) return *r;
        if (method != M::Auto) return -1;
    }
    return TcpRoundTrip(to, deadline);
}

} // namespace

Ping::Ping(const std::string& address, Method method) : state_(std::make_shared<State>()) {
    // The thread holds its own share of the state and copies of the arguments, so the Ping may be
    // destroyed while the measurement still runs.
    std::thread([state = state_, address, method] {
        state->ms = Measure(address, method);
        // Stored last: a reader that sees done through the acquire load in isDone also sees the
        // final ms.
        state->done.store(true, std::memory_order_release);
    }).detach();
}

Ping::~Ping() = default;

bool Ping::isDone() const { return state_->done.load(std::memory_order_acquire); }

int Ping::time() const { return isDone() ? state_->ms.load() : -1; }

void Ping::SetTcpPort(int port) { gTcpPort = port; }

} // namespace Engine
