#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// One running app per data folder. The first start listens on a Unix socket
// in $XDG_RUNTIME_DIR (mode 0600, in a folder that must be the user's own and
// closed to others); a later start connects, hands over one line of text and
// exits. The listener runs on its own thread, takes only peers of the same
// user id (SO_PEERCRED) and serves up to kMaxClients at once, each with its
// own time limit for at most one line of kMaxLineBytes; it drops a line that
// is empty, too long, unfinished or holds a NUL.
// The handler runs on the listener thread: it must bring the line to the
// main thread itself.
class SingleInstance {
public:
    static constexpr size_t kMaxLineBytes = 8192;
    static constexpr size_t kMaxClients = 16;
    using Handler = std::function<void(const std::string& line)>;

    // The socket for a data folder, or none without a usable runtime folder.
    static std::optional<std::string> SocketPath(const std::string& dataFolder);

    // Gives the line to the instance listening at the path; true once that
    // instance confirmed it. False when nobody listens there.
    static bool HandOver(const std::string& socketPath, const std::string& line, int timeoutMs = 2000);

    // Listens at the path, replacing a socket file that nobody answers on.
    // None when another instance listens there or the socket cannot be made.
    static std::unique_ptr<SingleInstance> Listen(const std::string& socketPath, Handler handler,
                                                  int readTimeoutMs = 2000);

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    const std::string& socketPath() const { return path_; }
    // Connections refused or lines dropped so far (wrong user, too long,
    // timed out, NUL bytes); for tests and the log.
    int dropped() const { return dropped_; }

private:
    struct Client {
        int fd;
        std::chrono::steady_clock::time_point deadline;
        std::string line;
    };

    SingleInstance(std::string path, int listenFd, Handler handler, int readTimeoutMs);
    void Loop();
    void Accept(std::vector<Client>& clients);
    // Takes what the client sent; a whole line is confirmed and handed on.
    void Read(Client& client);
    void Drop(Client& client, const char* why);

    std::string path_;
    int listenFd_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;
    Handler handler_;
    int readTimeoutMs_;
    std::atomic<int> dropped_{0};
    std::thread thread_;
};

} // namespace Engine
