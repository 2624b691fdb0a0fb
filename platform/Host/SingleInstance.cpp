/*
 * Lets a second start pass one line of text to the process that already holds a Unix socket.
 * SocketPath derives the socket's name from the data folder, HandOver is the sending side, and
 * Listen binds the socket and returns the object that owns it. That object runs Loop on its own
 * thread, where Accept adds clients, Read collects their bytes until a newline, and Drop ends the
 * ones that break a rule. The client list belongs to that thread alone and needs no lock; the
 * destructor stops the thread through a pipe.
 */
#include "platform/Host/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Core/Debug.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// The path must fit together with its closing NUL: sun_path holds 108 bytes on Linux, so 107
// characters is the longest path accepted.
bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Returns a connected descriptor the caller must close, or -1 for every kind of failure. Listen
// also uses it to learn whether a socket file still has a listener.
int Connect(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int RemainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at 0 because poll takes a negative timeout as wait without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

// True also when poll reports an error or hang-up, which the send or recv that follows then
// returns. After a signal the remaining time is worked out again, so interruptions do not stretch
// the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        int r = poll(&p, 1, RemainingMs(deadline));
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

// 64-bit FNV-1a: a short, stable name for a data folder's socket.
std::string Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

} // namespace

std::optional<std::string> SingleInstance::SocketPath(const std::string& dataFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime || runtime[0] != '/') {
        Debug::Log("SingleInstance.SocketPath: no XDG_RUNTIME_DIR, each start runs on its own");
        return std::nullopt;
    }
    // lstat does not follow links, so a symbolic link fails the folder test. Mode 0700 passes;
    // 0750 leaves 050 under the mask and is refused.
    struct stat st;
    // Others must not be able to plant or reach the socket.
    if (lstat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        Debug::LogWarning(std::string("SingleInstance.SocketPath: ") + runtime +
                          " is not a folder of this user closed to others; each start runs on its own");
        return std::nullopt;
    }
    std::error_code ec;
    // Resolves links and dot segments so that different spellings of one folder share a socket,
    // even if the folder does not exist yet. On an error the text is hashed as given.
    auto canonical = std::filesystem::weakly_canonical(dataFolder, ec);
    std::string path = std::string(runtime) + "/noctilo-" + Hash(ec ? dataFolder : canonical.string()) + ".sock";
    sockaddr_un probe;
    if (!FillAddress(path, probe)) {
        Debug::LogWarning("SingleInstance.SocketPath: socket path too long: " + path);
        return std::nullopt;
    }
    return path;
}

bool SingleInstance::HandOver(const std::string& socketPath, const std::string& line, int timeoutMs) {
    // The newline marks the end of the message and counts towards the limit: 8191 characters plus
    // the newline make 8192 and still pass.
    if (line.find('\n') != std::string::npos || line.find('\0') != std::string::npos ||
        line.size() + 1 > kMaxLineBytes) {
        Debug::LogError("SingleInstance.HandOver: the line cannot be sent (too long or holds a line break)");
        return false;
    }
    int fd = Connect(socketPath);
    if (fd < 0) return false;
    // One deadline covers both the sending and the wait for the reply.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out = line + "\n";
    size_t sent = 0;
    while (sent < out.size()) {
        if (!WaitFor(fd, POLLOUT, deadline)) break;
        // MSG_NOSIGNAL turns a peer that has closed into an error return; without it SIGPIPE could
        // end this process. A send may take only part of the text, hence the running offset.
        ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    bool confirmed = false;
    if (sent == out.size()) {
        // Closes only the sending direction, so the reply can still come in.
        shutdown(fd, SHUT_WR);
        char reply[4] = {};
        size_t got = 0;
        while (got < 3 && WaitFor(fd, POLLIN, deadline)) {
            ssize_t n = recv(fd, reply + got, 3 - got, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        confirmed = got == 3 && std::memcmp(reply, "ok\n", 3) == 0;
    }
    close(fd);
    if (!confirmed) Debug::LogWarning("SingleInstance.HandOver: the running instance did not confirm");
    return confirmed;
}

std::unique_ptr<SingleInstance> SingleInstance::Listen(const std::string& socketPath, Handler handler,
                                                       int readTimeoutMs) {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) return nullptr;
    // Starts that race for the socket take turns, so that one does not remove
    // the socket another has just made while clearing a stale one.
    const std::string lockPath = socketPath + ".lock";
    // The lock file stays on disk: if it were removed, two starts could each lock a different file
    // under the same name.
    int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0 || flock(lockFd, LOCK_EX) != 0) {
        if (lockFd >= 0) close(lockFd);
        Debug::LogError("SingleInstance.Listen: cannot lock " + lockPath);
        return nullptr;
    }
    struct Unlock {
        int fd;
        // Closing the descriptor releases the lock on every return path, after the bind, probe and
        // removal are done.
        ~Unlock() { close(fd); }
    } unlock{lockFd};
    // The first attempt may find a stale file and remove it; the second then binds.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return nullptr;
        // The socket file is created closed to others; chmod again in case the
        // file system ignores the mask.
        mode_t old = umask(077);
        int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Saved at once, since later calls may overwrite errno.
        int bindError = errno;
        umask(old);
        if (bound == 0) {
            chmod(socketPath.c_str(), 0600);
            // Still under the lock: a socket that is bound but not yet listening refuses
            // connections, and another start would take it for stale.
            if (listen(fd, 8) != 0) {
                close(fd);
                unlink(socketPath.c_str());
                return nullptr;
            }
            return std::unique_ptr<SingleInstance>(
                new SingleInstance(socketPath, fd, std::move(handler), readTimeoutMs));
        }
        close(fd);
        if (bindError != EADDRINUSE) {
            Debug::LogError("SingleInstance.Listen: " + socketPath + ": " + std::strerror(bindError));
            return nullptr;
        }
        // Someone answers: that instance keeps the socket.
        if (int probe = Connect(socketPath); probe >= 0) {
            // The running instance sees this probe as a connection that ends without a line, and
            // counts it as dropped.
            close(probe);
            return nullptr;
        }
        // A socket left by an instance that ended without removing it; only
        // a socket file is removed, never anything else found at the path.
        struct stat st;
        if (lstat(socketPath.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return nullptr;
        unlink(socketPath.c_str());
    }
    return nullptr;
}

SingleInstance::SingleInstance(std::string path, int listenFd, Handler handler, int readTimeoutMs)
    : path_(std::move(path)), listenFd_(listenFd), handler_(std::move(handler)), readTimeoutMs_(readTimeoutMs) {
    // Accept takes every waiting connection and must not block once none is left.
    fcntl(listenFd_, F_SETFL, fcntl(listenFd_, F_GETFL) | O_NONBLOCK);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) == 0) {
        wakeRead_ = pipeFds[0];
        wakeWrite_ = pipeFds[1];
    }
    // Started last because Loop uses the descriptors and the handler set up above. The handler may
    // run before Listen has returned.
    thread_ = std::thread([this] { Loop(); });
}

SingleInstance::~SingleInstance() {
    if (wakeWrite_ >= 0) {
        char c = 0;
        (void)!write(wakeWrite_, &c, 1);
    }
    // Joined before the descriptors are closed, so Loop does not poll closed ones. The object must
    // not be destroyed from its own handler, as a thread cannot join itself.
    if (thread_.joinable()) thread_.join();
    close(listenFd_);
    unlink(path_.c_str());
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

// One thread serves every client at once, each with its own time limit, so a
// client that connects and says nothing cannot hold up the start behind it.
void SingleInstance::Loop() {
    std::vector<Client> clients;
    for (;;) {
        // Rebuilt on each pass: slot 0 is the listener, slot 1 the wake pipe, and client i sits at
        // i + 2.
        std::vector<pollfd> p{{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        for (const auto& c : clients) p.push_back({c.fd, POLLIN, 0});
        // With no clients poll waits without limit; with 1200 ms and 300 ms left it waits 300.
        int timeout = -1;
        for (const auto& c : clients)
            timeout = timeout < 0 ? RemainingMs(c.deadline) : std::min(timeout, RemainingMs(c.deadline));
        int r = poll(p.data(), p.size(), timeout);
        if (r < 0 && errno != EINTR) break;
        if (r > 0 && (p[1].revents & POLLIN)) break;
        // Served clients are closed and taken out after the walk over the poll answers.
        for (size_t i = 0; r > 0 && i < clients.size(); ++i)
            if (p[i + 2].revents) Read(clients[i]);
        const auto now = Clock::now();
        for (auto& c : clients)
            if (c.fd >= 0 && now >= c.deadline) Drop(c, "timed out");
        // Done before Accept, so that the client limit counts only open connections.
        std::erase_if(clients, [](const Client& c) { return c.fd < 0; });
        if (r > 0 && (p[0].revents & POLLIN)) Accept(clients);
    }
    for (auto& c : clients) close(c.fd);
}

void SingleInstance::Accept(std::vector<Client>& clients) {
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
            ++dropped_;
            Debug::LogWarning("SingleInstance.Serve: refused a connection of another user");
            close(fd);
            continue;
        }
        // The oldest gives way, so a pile of idle clients cannot lock a new start out.
        if (clients.size() >= kMaxClients) {
            // Clients are appended in order of arrival, so the front is the oldest.
            Drop(clients.front(), "too many at once");
            clients.erase(clients.begin());
        }
        // The deadline is set once here; sending slowly byte by byte does not extend it.
        clients.push_back({fd, Clock::now() + std::chrono::milliseconds(readTimeoutMs_), {}});
    }
}

void SingleInstance::Read(Client& client) {
    char buffer[kMaxLineBytes + 1];
    ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) return Drop(client, "unfinished");
    client.line.append(buffer, static_cast<size_t>(n));
    const auto end = client.line.find('\n');
    if (end == std::string::npos) {
        // With 8192 bytes and no newline, the line can no longer fit the limit.
        if (client.line.size() >= kMaxLineBytes) Drop(client, "too long");
        return;
    }
    // Anything sent after the first newline is discarded.
    client.line.resize(end);
    if (end + 1 > kMaxLineBytes) return Drop(client, "too long");
    if (client.line.empty() || client.line.find('\0') != std::string::npos) return Drop(client, "empty or binary");
    // Confirmed before the handler runs, so the sender does not wait for it; the reply means
    // received, not acted on.
    send(client.fd, "ok\n", 3, MSG_NOSIGNAL);
    close(client.fd);
    client.fd = -1;
    // A slow handler holds up all other clients, whose deadlines keep running.
    if (handler_) handler_(client.line);
}

void SingleInstance::Drop(Client& client, const char* why) {
    ++dropped_;
    Debug::LogWarning(std::string("SingleInstance.Serve: dropped a hand-over: ") + why);
    close(client.fd);
    // The -1 marks the entry for removal in Loop and keeps the descriptor from being closed twice.
    client.fd = -1;
}

} // namespace Engine
