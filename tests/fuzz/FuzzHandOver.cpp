// What a later start hands over to the running one: any bytes sent to the
// single-instance socket, read by its listener and, when it takes them as a
// line, parsed as the launch request.
#include "FuzzSupport.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "app/Launch/DesktopLaunch.h"
#include "platform/Host/SingleInstance.h"

using Engine::SingleInstance;
using Morvane::Noctilo::DesktopLaunch;

namespace {

struct Received {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<std::string> line;
    int lines = 0;
};

Received& Got() {
    static Received received;
    return received;
}

SingleInstance& Listener() {
    static const std::string path =
        (NoctiloFuzz::ScratchRoot() / ("noctilo-fuzz-handover-" + std::to_string(getpid()) + ".sock")).string();
    static std::unique_ptr<SingleInstance> listener = SingleInstance::Listen(path, [](const std::string& line) {
        std::lock_guard guard(Got().lock);
        Got().line = line;
        ++Got().lines;
        Got().changed.notify_all();
    });
    if (!listener) __builtin_trap();
    // The socket goes with the listener; the lock file beside it is left by design.
    static const int cleanup = std::atexit([] { std::remove((path + ".lock").c_str()); });
    (void)cleanup;
    return *listener;
}

int Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    for (;;) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) __builtin_trap();
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        const int error = errno;
        close(fd);
        if (error != EINTR) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    SingleInstance& listener = Listener();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The line the listener must take: up to the first line break within its
    // limit, not empty, without NUL; anything else is dropped.
    const auto end = bytes.find('\n');
    std::optional<std::string> expected;
    if (end != std::string::npos && end + 1 <= SingleInstance::kMaxLineBytes && end > 0 &&
        bytes.substr(0, end).find('\0') == std::string::npos)
        expected = bytes.substr(0, end);

    const int droppedBefore = listener.dropped();
    int linesBefore;
    {
        std::lock_guard guard(Got().lock);
        linesBefore = Got().lines;
    }
    int fd = Connect(listener.socketPath());
    // libFuzzer's timer signal interrupts calls that wait.
    for (size_t sent = 0; sent < bytes.size();) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the listener stopped reading: it has what it needs
        sent += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[8];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if ((reply == "ok\n") != expected.has_value()) __builtin_trap();

    std::unique_lock guard(Got().lock);
    const bool settled = Got().changed.wait_for(guard, std::chrono::seconds(5), [&] {
        return Got().lines > linesBefore || listener.dropped() > droppedBefore;
    });
    if (!settled) __builtin_trap();
    if (expected) {
        if (Got().lines != linesBefore + 1 || Got().line != expected) __builtin_trap();
        // A request read from the line writes back as the same line.
        if (auto request = DesktopLaunch::ParseHandOverLine(*expected))
            if (DesktopLaunch::HandOverLine(*request) != *expected) __builtin_trap();
    } else if (Got().lines != linesBefore || listener.dropped() != droppedBefore + 1) {
        __builtin_trap();
    }
    return 0;
}
