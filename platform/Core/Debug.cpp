/*
 * Routes each logged line through Write, which masks it, echoes it to stderr when enabled, then
 * calls the registered listeners on the logging thread. One shared LogState holds the listener
 * list, the next id and the echo flag. Its mutex guards the list and the ids, while the atomic
 * flag is read without it.
 */
#include "platform/Core/Debug.h"

#include "platform/Core/SecretRedaction.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    std::atomic<bool> echo{true};
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// A listener that logs would otherwise recurse for ever.
thread_local bool tDelivering = false;

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "info";
    case LogType::Exception: return "exception";
    }
    return "info";
}

} // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    auto& s = State();
    // Masked once here, so no listener (log file, crash log) ever sees a secret.
    const std::string msg = SecretRedaction::Text(message);
    if (s.echo.load()) {
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(msg.size()), msg.data());
    }
    // A line logged from inside a listener is still echoed above, but is passed to no listener.
    if (tDelivering) return;
    std::vector<Listener> copy;
    {
        // The lock covers only the copy, so a listener may call AddListener or RemoveListener
        // without deadlock.
        std::lock_guard lock(s.mutex);
        for (auto& [id, l] : s.listeners) copy.push_back(l);
    }
    tDelivering = true;
    const std::string trace = SecretRedaction::Text(stackTrace);
    for (auto& l : copy) l(msg, trace, type);
    tDelivering = false;
}

int Debug::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

// A Write that has already copied the list can still call the removed listener.
void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Debug::SetEchoToStderr(bool echo) { State().echo = echo; }

} // namespace Engine
