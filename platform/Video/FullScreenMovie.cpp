/*
 * Decides whether a movie address may be opened and passes accepted ones to xdg-open. Play
 * classifies first, so a refused address is neither recorded nor opened; an accepted one is added
 * to a process-wide list while recording is on, and otherwise starts a child process. The
 * recording flag and the list share one mutex.
 */
#include "platform/Video/FullScreenMovie.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

extern char** environ;

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::string> recorded;
};

State& S() {
    static State s;
    return s;
}

// Compares whole path components, so for folder /tmp/cache the path /tmp/cache-old/a.mp4 is
// outside, which a plain text prefix test would miss. Both paths must already be resolved, as ".."
// is not interpreted here. The folder itself does not count as inside: something must remain after
// its components.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break; // a trailing separator
        if (p == path.end() || *f != *p) return false;
    }
    return p != path.end();
}

bool IsLoopbackHttp(const std::string& url) {
    const std::string prefix = "http://127.0.0.1";
    if (url.rfind(prefix, 0) != 0) return false;
    return url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/';
}

void SpawnPlayer(const std::string& path) {
    const char* argv[] = {"xdg-open", path.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Debug::LogError("FullScreenMovie.Play: cannot start xdg-open");
        return;
    }
    // Reaped off the caller's thread: the player may take its time to hand over.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace

FullScreenMovie::Handling FullScreenMovie::Classify(const std::string& url, std::string* path) {
    // The length 3 is needed because the text begins with a NUL, which would otherwise end it at
    // once. A NUL inside an address would also cut it short at c_str() in SpawnPlayer.
    if (url.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) return Handling::Refused;
    if (url.rfind("https://", 0) == 0 || IsLoopbackHttp(url)) {
        if (path) *path = url;
        return Handling::Stream;
    }
    const std::string file = "file://";
    if (url.rfind(file, 0) != 0) return Handling::Refused;
    std::error_code ec;
    // Resolved just as the target is, since a link in the cache folder's own path would otherwise
    // make the component comparison fail.
    const std::filesystem::path cache = std::filesystem::weakly_canonical(Application::temporaryCachePath(), ec);
    if (ec) return Handling::Refused;
    // The real path: a link or ".." cannot lead out of the cache folder.
    const std::filesystem::path target = std::filesystem::canonical(url.substr(file.size()), ec);
    if (ec || !Inside(cache, target) || !std::filesystem::is_regular_file(target, ec)) return Handling::Refused;
    if (path) *path = target.string();
    return Handling::Player;
}

bool FullScreenMovie::Play(const std::string& url) {
    std::string path;
    const Handling handling = Classify(url, &path);
    if (handling == Handling::Refused) {
        // Only the scheme: a stream address may carry a token.
        Debug::LogWarning("FullScreenMovie.Play: refused an address starting \"" + url.substr(0, url.find(':')) + "\"");
        return false;
    }
    {
        // The lock covers just the flag and the list and is released before the process starts.
        std::lock_guard lock(S().mutex);
        if (S().recording) {
            S().recorded.push_back(url);
            return true;
        }
    }
    SpawnPlayer(path);
    return true;
}

// Turning recording off keeps the list; ResetForTests empties it.
void FullScreenMovie::SetRecording(bool recording) {
    std::lock_guard lock(S().mutex);
    S().recording = recording;
}

bool FullScreenMovie::IsRecording() {
    std::lock_guard lock(S().mutex);
    return S().recording;
}

std::vector<std::string> FullScreenMovie::Recorded() {
    std::lock_guard lock(S().mutex);
    return S().recorded;
}

void FullScreenMovie::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().recording = false;
    S().recorded.clear();
}

} // namespace Engine
