/*
 * Holds the application's process-wide facts and switches, works out its folders and opens web and
 * mail addresses. One State, created on first use, keeps the texts and the opener under a mutex
 * and the simple switches as atomics. Product details come from a value set at run time, else from
 * ProjectSettings.json, read once when first needed, else from built-in defaults. Folders are
 * worked out from the environment on every call.
 */
#include "platform/Core/Application.h"
#include "platform/Core/JsonReader.h"

#include "platform/Core/Debug.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>

extern char** environ;

namespace Engine {

namespace {

// The defaults, kept for each value that the settings file does not supply as a string.
struct Info {
    std::string productName = "Noctilo";
    std::string companyName = "Noctilo";
    std::string version = "0.0.0";
    std::string identifier = "org.noctilo.app";
};

struct State {
    std::mutex mutex;
    // Empty until a getter first needs the file; ResetForTests empties it again.
    std::optional<Info> info;
    // Values from the setters, which outrank the file. An empty text still counts as set.
    std::optional<std::string> productName, version, identifier;
    std::function<void(const std::string&)> opener;
    // Each switch stands alone, so it can be read and written from any thread without the mutex.
    std::atomic<int> targetFrameRate{-1};
    std::atomic<int> loadingPriority{static_cast<int>(ThreadPriority::Normal)};
    std::atomic<bool> runInBackground{false};
    std::atomic<bool> focused{true};
    std::atomic<bool> quit{false};
};

State& S() {
    static State s;
    return s;
}

// Unset and empty look the same to callers, so an empty variable also falls back to the default.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The path is returned even when the folder cannot be created; the failure is only logged. A
// folder that already exists is no error.
std::string Ensure(const std::string& path, const char* what) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogError(std::string("Application.") + what + ": cannot create " + path + ": " + ec.message());
    return path;
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

std::string ExecutableFolder() {
    std::error_code ec;
    // The link names the running binary, so resources are found whatever the working directory is;
    // that directory serves only when the link cannot be read.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

Info LoadInfo() {
    Info info;
    std::string file = Application::resourcesPath() + "/ProjectSettings.json";
    std::ifstream in(file);
    // A missing file is normal and passes silently; one that does not parse to an object is
    // logged.
    if (!in) return info;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto parsed = JsonReader::Parse(text, file, &error);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError("Application.Settings: " + (parsed ? file + " is not a JSON object" : error) +
                        "; using defaults");
        return info;
    }
    const nlohmann::json& j = *parsed;
    auto read = [&j](const char* key, std::string& out) {
        auto it = j.find(key);
        // A value of another type is skipped: with "version": 3 the version stays "0.0.0".
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    read("productName", info.productName);
    read("companyName", info.companyName);
    read("version", info.version);
    read("identifier", info.identifier);
    return info;
}

// The caller must hold s.mutex. LoadInfo runs under it and so must not call a getter that locks
// it, because a std::mutex cannot be taken twice by one thread.
const Info& GetInfo(State& s) {
    if (!s.info) s.info = LoadInfo();
    return *s.info;
}

// Whether the desktop's launcher took the address: it could be started (an
// address over the argument limit or a missing launcher cannot) and ended
// with status 0, as xdg-open does once it has handed the address on.
bool SpawnOpener(const std::string& url) {
    // The address is an argument of its own and no shell is involved, so characters such as & and
    // ? reach the launcher unchanged.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc is reported and not errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Debug::LogError(std::string("Application.OpenURL: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reaped here, so no zombie stays.
    int status = 0;
    // Blocks the calling thread until the launcher ends, repeating the wait when a signal
    // interrupts it.
    pid_t waited;
    do waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        Debug::LogError(std::string("Application.OpenURL: lost xdg-open: ") + std::strerror(errno));
        return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        Debug::LogError("Application.OpenURL: xdg-open failed with status " + std::to_string(WEXITSTATUS(status)));
    else Debug::LogError("Application.OpenURL: xdg-open ended by signal " + std::to_string(WTERMSIG(status)));
    return false;
}

} // namespace

// With NOCTILO_HOME=/x this is /x/data; otherwise noctilo under XDG_DATA_HOME, or under
// .local/share in the home folder. The folder is created on the way.
std::string Application::persistentDataPath() {
    std::string home = Env("NOCTILO_HOME");
    if (!home.empty()) return Ensure(home + "/data", "persistentDataPath");
    std::string xdg = Env("XDG_DATA_HOME");
    return Ensure((xdg.empty() ? HomeFolder() + "/.local/share" : xdg) + "/noctilo", "persistentDataPath");
}

std::string Application::temporaryCachePath() {
    std::string home = Env("NOCTILO_HOME");
    if (!home.empty()) return Ensure(home + "/cache", "temporaryCachePath");
    std::string xdg = Env("XDG_CACHE_HOME");
    return Ensure((xdg.empty() ? HomeFolder() + "/.cache" : xdg) + "/noctilo", "temporaryCachePath");
}

// Unlike the data and cache folders, this one is not created here; a writer has to do that.
std::string Application::configurationPath() {
    std::string home = Env("NOCTILO_HOME");
    if (!home.empty()) return home + "/config";
    std::string xdg = Env("XDG_CONFIG_HOME");
    return (xdg.empty() ? HomeFolder() + "/.config" : xdg) + "/noctilo";
}

std::string Application::resourcesPath() {
    std::string env = Env("NOCTILO_RESOURCES");
    if (!env.empty()) return env;
    return ExecutableFolder() + "/resources";
}

std::string Application::streamingAssetsPath() { return resourcesPath() + "/StreamingAssets"; }

std::string Application::productName() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // With an override in place the settings file is not even read.
    return s.productName ? *s.productName : GetInfo(s).productName;
}

std::string Application::companyName() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The company name has no setter, so it comes from the file or the default.
    return GetInfo(s).companyName;
}

std::string Application::version() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.version ? *s.version : GetInfo(s).version;
}

std::string Application::identifier() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.identifier ? *s.identifier : GetInfo(s).identifier;
}

void Application::SetProductName(std::string value) {
    std::lock_guard lock(S().mutex);
    S().productName = std::move(value);
}

void Application::SetVersion(std::string value) {
    std::lock_guard lock(S().mutex);
    S().version = std::move(value);
}

void Application::SetIdentifier(std::string value) {
    std::lock_guard lock(S().mutex);
    S().identifier = std::move(value);
}

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
ThreadPriority Application::backgroundLoadingPriority() {
    return static_cast<ThreadPriority>(S().loadingPriority.load());
}
void Application::SetBackgroundLoadingPriority(ThreadPriority p) { S().loadingPriority = static_cast<int>(p); }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool value) { S().runInBackground = value; }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool value) { S().focused = value; }
// Only raises a flag; whoever polls isQuitRequested has to end the program.
void Application::Quit() { S().quit = true; }
bool Application::isQuitRequested() { return S().quit; }

bool Application::OpenURL(const std::string& url) {
    std::string lower = url;
    // The lowered copy serves the scheme test alone, so "HTTPS:" passes while the address goes on
    // in its own spelling. The unsigned char matters because tolower is undefined for negative
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    bool allowed = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    // The length 3 is needed because the set starts with a zero byte, which would otherwise end
    // the literal at once. A zero byte inside an address would cut it short at c_str().
    if (!allowed || url.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
        Debug::LogWarning("Application.OpenURL: refused address \"" + url + "\"");
        return false;
    }
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(S().mutex);
        // Copied under the lock but called outside it, so an opener may itself use Application or
        // replace the opener without a deadlock.
        opener = S().opener;
    }
    if (!opener) return SpawnOpener(url);
    opener(url);
    // An opener returns nothing, so handing over the address counts as success.
    return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(S().mutex);
    // An empty function brings xdg-open back.
    S().opener = std::move(opener);
}

void Application::ResetForTests() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        // The next getter reads the file again, from wherever resourcesPath() then points.
        s.info.reset();
        s.productName.reset();
        s.version.reset();
        s.identifier.reset();
        s.opener = nullptr;
    }
    s.targetFrameRate = -1;
    s.loadingPriority = static_cast<int>(ThreadPriority::Normal);
    s.runInBackground = false;
    s.focused = true;
    s.quit = false;
}

} // namespace Engine
