/*
 * Runs real Unix sockets in temporary folders to check that one instance listens and later starts
 * hand it a line. SocketPath derives the socket from XDG_RUNTIME_DIR and the data folder, Listen
 * takes it or returns null, and HandOver reports whether the line was confirmed. Lines arrive
 * through a handler into an Inbox, which tests wait on before reading. Raw clients made by Connect
 * misbehave on purpose, and the listener's dropped() count shows when it has let them go.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"
#include "platform/Host/SingleInstance.h"

namespace {

using Engine::SingleInstance;

// The lines a listener received, waited for with a time limit.
class Inbox {
public:
    // The handler captures `this`, so the Inbox must outlive the listener. Each test declares its
    // Inbox first, which makes it the last to be destroyed.
    SingleInstance::Handler Handler() {
        return [this](const std::string& line) {
            std::lock_guard lock(m_);
            lines_.push_back(line);
            cv_.notify_all();
        };
    }
    // The predicate is checked before sleeping, so lines that came in earlier count too. Returns
    // false if fewer than `count` have arrived after ten seconds.
    bool WaitFor(size_t count) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_.size() >= count; });
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(m_);
        return lines_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> lines_;
};

// Returns an open descriptor that the caller must close, or -1 if nobody accepts the connection.
int Connect(const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed struct supplies the
    // terminator.
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits, with a generous limit, until the listener has dropped that many clients.
bool DroppedAtLeast(const SingleInstance& listener, int count) {
    // Polls up to 1000 times at 10 ms, about ten seconds, because the listener notices a closed
    // client some time after the close.
    for (int i = 0; i < 1000 && listener.dropped() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return listener.dropped() >= count;
}

class SingleInstanceTest : public testing::Test {
protected:
    // A listener at the data folder's socket, whose path it leaves in path_.
    std::unique_ptr<SingleInstance> Listening(Inbox& inbox, int readTimeoutMs) {
        auto path = SingleInstance::SocketPath(data_.path());
        if (!path) return nullptr;
        path_ = *path;
        return SingleInstance::Listen(path_, inbox.Handler(), readTimeoutMs);
    }

    // runtime_ must come before env_, which publishes its path; SocketPath depends on that
    // variable.
    TempFolder runtime_;
    ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path()};
    TempFolder data_;
    std::string path_;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsLineToTheRunningOne) {
    auto path = SingleInstance::SocketPath(data_.path());
    ASSERT_TRUE(path);
    // rfind with position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(path->rfind(runtime_.path() + "/noctilo-", 0), 0u);
    EXPECT_FALSE(SingleInstance::HandOver(*path, "link noctilo2://show/search")) << "nobody listens yet";
    Inbox inbox;
    auto first = SingleInstance::Listen(*path, inbox.Handler(), 300);
    ASSERT_TRUE(first);
    struct stat st;
    ASSERT_EQ(stat(path->c_str(), &st), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(SingleInstance::Listen(*path, inbox.Handler())) << "the first keeps the socket";
    EXPECT_TRUE(SingleInstance::HandOver(*path, "link noctilo2://select/typeID=2&objectID=5"));
    EXPECT_TRUE(SingleInstance::HandOver(*path, "shortcut opensearch"));
    ASSERT_TRUE(inbox.WaitFor(2));
    EXPECT_EQ(inbox.Lines(),
              (std::vector<std::string>{"link noctilo2://select/typeID=2&objectID=5", "shortcut opensearch"}));
    first.reset();
    EXPECT_NE(access(path->c_str(), F_OK), 0) << "the socket goes with its instance";
}

TEST_F(SingleInstanceTest, ClientsSendingNothingTooMuchOrBinaryAreDropped) {
    auto path = SingleInstance::SocketPath(data_.path());
    ASSERT_TRUE(path);
    Inbox inbox;
    // A short read limit, so that the silent client runs out of time quickly.
    auto listener = SingleInstance::Listen(*path, inbox.Handler(), 200);
    ASSERT_TRUE(listener);

    int silent = Connect(*path); // sends nothing and keeps the line open
    ASSERT_GE(silent, 0);
    std::thread big([&] {
        int fd = Connect(*path);
        // 1 MiB before the first line break, to go past the line limit. The listener may hang up
        // midway, and MSG_NOSIGNAL then turns the broken pipe into an error instead of a signal
        // that ends the test.
        std::string mb(1 << 20, 'a');
        mb += "\n";
        (void)!send(fd, mb.data(), mb.size(), MSG_NOSIGNAL);
        close(fd);
    });
    std::thread binary([&] {
        int fd = Connect(*path);
        // The line holds a zero byte. `sizeof line - 1` sends everything around it and leaves off
        // just the closing terminator; strlen would stop at "show".
        const char line[] = "link noctilo2://show\0/search\n";
        (void)!send(fd, line, sizeof line - 1, MSG_NOSIGNAL);
        close(fd);
    });
    std::thread unfinished([&] {
        int fd = Connect(*path);
        (void)!send(fd, "link x", 6, MSG_NOSIGNAL);
        close(fd);
    });
    // Joining first means the three bad clients have finished before the proper start comes.
    big.join();
    binary.join();
    unfinished.join();
    // The listener is still there for a proper start.
    EXPECT_TRUE(SingleInstance::HandOver(*path, "raise", 5000));
    ASSERT_TRUE(inbox.WaitFor(1));
    close(silent);
    EXPECT_EQ(inbox.Lines(), (std::vector<std::string>{"raise"}));
    // The silent, oversized, binary and unfinished clients make four.
    EXPECT_TRUE(DroppedAtLeast(*listener, 4));
}

// Clients that connect and then say nothing, or stop halfway, each wait out
// their own limit (here far longer than a start waits for its confirmation)
// while a real start's line is taken and confirmed at once.
TEST_F(SingleInstanceTest, ASilentClientDoesNotHoldUpAnotherStartsHandOver) {
    Inbox inbox;
    // With a limit of 60 s against the 2 s a hand-over waits, a listener that served clients one
    // after another would fail the test.
    auto listener = Listening(inbox, 60000);
    ASSERT_TRUE(listener);
    int silent = Connect(path_);
    int halfway = Connect(path_);
    ASSERT_GE(silent, 0);
    ASSERT_GE(halfway, 0);
    // Sixteen bytes without a line break: the line stays unfinished.
    ASSERT_EQ(send(halfway, "link noctilo2://", 16, MSG_NOSIGNAL), 16);
    EXPECT_TRUE(SingleInstance::HandOver(path_, "link noctilo2://show/search", 2000));
    EXPECT_TRUE(SingleInstance::HandOver(path_, "raise", 2000));
    ASSERT_TRUE(inbox.WaitFor(2));
    EXPECT_EQ(inbox.Lines(), (std::vector<std::string>{"link noctilo2://show/search", "raise"}));
    EXPECT_EQ(listener->dropped(), 0) << "the quiet ones are still within their limit";
    close(silent);
    close(halfway);
    // Hanging up before a whole line has come counts as a drop.
    EXPECT_TRUE(DroppedAtLeast(*listener, 2));
}

// More idle clients than the listener keeps at once: the oldest give way, and
// a start that comes after them is still served.
TEST_F(SingleInstanceTest, APileOfIdleClientsCannotLockAStartOut) {
    Inbox inbox;
    auto listener = Listening(inbox, 60000);
    ASSERT_TRUE(listener);
    std::vector<int> idle;
    for (size_t i = 0; i < SingleInstance::kMaxClients + 4; ++i) idle.push_back(Connect(path_));
    EXPECT_TRUE(SingleInstance::HandOver(path_, "raise", 2000));
    ASSERT_TRUE(inbox.WaitFor(1));
    // The idle clients are four over the limit and the hand-over makes five, so at least five had
    // to go.
    EXPECT_TRUE(DroppedAtLeast(*listener, 5));
    for (int fd : idle) close(fd);
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplacedAndOnlyOneStartWinsARace) {
    auto path = SingleInstance::SocketPath(data_.path());
    ASSERT_TRUE(path);
    {
        // A socket file left by an instance that did not end cleanly.
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path->c_str(), sizeof a.sun_path - 1);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the socket file and close does not remove it, so the path exists with
        // nobody listening behind it.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        close(fd);
    }
    Inbox inbox;
    std::vector<std::unique_ptr<SingleInstance>> won(4);
    std::vector<std::thread> starts;
    // Every thread fills its own slot. The vector has its full size beforehand, so no slot moves
    // while threads run.
    for (auto& slot : won) starts.emplace_back([&] { slot = SingleInstance::Listen(*path, inbox.Handler()); });
    for (auto& t : starts) t.join();
    int winners = 0;
    for (auto& w : won) winners += w != nullptr;
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(SingleInstance::HandOver(*path, "raise"));
}

// Only as root can the test be another user: with the socket opened up on
// purpose, the peer check alone must turn that user away.
TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    auto path = SingleInstance::SocketPath(data_.path());
    ASSERT_TRUE(path);
    Inbox inbox;
    auto listener = SingleInstance::Listen(*path, inbox.Handler(), 500);
    ASSERT_TRUE(listener);
    // Opened up after SocketPath has run, since that refuses a runtime folder others can read. Now
    // the file modes no longer keep the other user out.
    chmod(runtime_.path().c_str(), 0711);
    chmod(path->c_str(), 0666);
    pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the user is no longer root, setgid would fail.
        // Status 2 keeps a failed switch apart from a refused line, which gives 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // _exit skips destructors and exit handlers, so the child does not clean up folders the
        // parent still uses.
        _exit(SingleInstance::HandOver(*path, "link noctilo2://show/search", 2000) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(runtime_.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user's line was not confirmed";
    EXPECT_TRUE(SingleInstance::HandOver(*path, "raise"));
    ASSERT_TRUE(inbox.WaitFor(1));
    EXPECT_EQ(inbox.Lines(), (std::vector<std::string>{"raise"}));
    // Just the other user's connection is counted; the hand-over that succeeded is not.
    EXPECT_EQ(listener->dropped(), 1);
}

TEST_F(SingleInstanceTest, ARuntimeFolderOpenToOthersOrMissingMeansNoSocket) {
    chmod(runtime_.path().c_str(), 0755);
    EXPECT_FALSE(SingleInstance::SocketPath(data_.path()));
    chmod(runtime_.path().c_str(), 0700);
    EXPECT_TRUE(SingleInstance::SocketPath(data_.path()));
    // Different data folders get different sockets, so instances working on separate data do not
    // meet.
    EXPECT_NE(*SingleInstance::SocketPath(data_.path()), *SingleInstance::SocketPath(data_.path() + "/other"));
    ScopedEnv none("XDG_RUNTIME_DIR", "");
    EXPECT_FALSE(SingleInstance::SocketPath(data_.path()));
}

TEST_F(SingleInstanceTest, AHandOverLineWithABreakOrOverTheLimitIsNotSent) {
    auto path = SingleInstance::SocketPath(data_.path());
    Inbox inbox;
    auto listener = SingleInstance::Listen(*path, inbox.Handler());
    ASSERT_TRUE(listener);
    // The break would split this into two lines, the second read as a request of its own.
    EXPECT_FALSE(SingleInstance::HandOver(*path, "link a\nshortcut opensearch"));
    EXPECT_FALSE(SingleInstance::HandOver(*path, "link " + std::string(SingleInstance::kMaxLineBytes, 'a')));
    // "link " is 5 bytes, so this line is kMaxLineBytes - 1 long and still passes, while the one
    // above is 5 over.
    EXPECT_TRUE(SingleInstance::HandOver(*path, "link " + std::string(SingleInstance::kMaxLineBytes - 6, 'a')));
    ASSERT_TRUE(inbox.WaitFor(1));
    // Shows that the two refused lines did not reach the listener.
    EXPECT_EQ(inbox.Lines().size(), 1u);
}

} // namespace
