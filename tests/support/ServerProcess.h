#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

// A loopback server run as a child process for the life of the object. The
// server prints its port on its first line of output.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> argv) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The server dies with the test process, even when that crashes.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(args[0], args.data());
            _exit(127);
        }
        int rc = pid_ > 0 ? 0 : -1;
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            throw std::runtime_error("cannot start " + argv[0]);
        }
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[64];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        port_ = std::atoi(line.c_str());
        if (port_ <= 0) {
            Kill();
            throw std::runtime_error("server did not report a port: " + argv.back());
        }
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Ends the server at once, as a crash would: open connections just close.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // Options go after the folder (see file_server.py: --port, --stall-after, --tls).
    static std::unique_ptr<ServerProcess> Files(const std::string& root, std::vector<std::string> options = {}) {
        std::vector<std::string> argv{"/usr/bin/python3", NOCTILO_FILE_SERVER, root};
        argv.insert(argv.end(), options.begin(), options.end());
        return std::make_unique<ServerProcess>(std::move(argv));
    }
#ifdef NOCTILO_GRAPHQL_SERVER
    static std::unique_ptr<ServerProcess> GraphQL() {
        return std::make_unique<ServerProcess>(std::vector<std::string>{NOCTILO_NODE, NOCTILO_GRAPHQL_SERVER});
    }
#endif

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace TestSupport
