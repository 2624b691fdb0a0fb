/*
 * Writes analytics events as JSON lines and answers dependency checks with a preset status. Each
 * check runs on its own thread, which may answer at once, after a delay, or when released by hand.
 * The threads are kept in the shared state so that a reset or process exit can release and join
 * them. Events are written while collection is enabled, and it starts disabled.
 */
#include "platform/Sdk/AnalyticsSdk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Core/SecretRedaction.h"
#include "platform/Sdk/JsonLinesFile.h"

namespace Engine::Sdk {
namespace {

struct State {
    // Guards the check settings, the list of threads and the held flag; collection is atomic
    // instead.
    std::mutex mutex;
    DependencyStatus status = DependencyStatus::Available;
    int delayMs = 0;
    std::vector<std::thread> checks;
    std::condition_variable released;
    bool held = false;
    std::atomic<bool> collection{false};
    JsonLinesFile file{"analytics.jsonl"};
    AnalyticsSdk::App app;

    void JoinChecks() {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            // Cleared before joining, since a held check would otherwise wait forever and the join
            // with it.
            held = false;
            // The threads are moved out and joined without the lock, because a waking check must
            // take the mutex again to finish its wait.
            running.swap(checks);
        }
        released.notify_all();
        for (auto& t : running)
            if (t.joinable()) t.join();
    }
    // Checks must not outlive the process's statics.
    ~State() { JoinChecks(); }
};

State& S() {
    static State state;
    return state;
}

} // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Status and delay are copied now, so a later SetCheckResult changes new checks but not the
    // answer of one already started.
    DependencyStatus status = s.status;
    int delay = s.delayMs;
    s.checks.emplace_back([done = std::move(done), status, delay] {
        if (delay == kHeld) {
            State& st = S();
            std::unique_lock wait(st.mutex);
            // Testing the flag covers a release that came before this wait began, as well as
            // spurious wakeups.
            st.released.wait(wait, [&st] { return !st.held; });
        } else if (delay > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        }
        // Runs on the check's thread, after the wait has let go of the mutex, so the callback may
        // call back into this class. It must not call ResetForTests, which would join the thread
        // it runs on.
        if (done) done(status);
    });
}

AnalyticsSdk::App* AnalyticsSdk::DefaultInstance() { return &S().app; }

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) { S().collection = enabled; }
bool AnalyticsSdk::analyticsCollectionEnabled() { return S().collection; }

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    State& s = S();
    // Events logged while collection is off are dropped, not kept for later.
    if (!s.collection) return;
    nlohmann::json record;
    record["event"] = name;
    // An array keeps the order the caller sent them in.
    nlohmann::json params = nlohmann::json::array();
    // Each parameter becomes a pair such as ["level","3"], so repeated keys are all kept. Values
    // pass through the redaction before they reach the file.
    for (auto& [key, value] : parameters) params.push_back({key, SecretRedaction::Text(value)});
    record["parameters"] = std::move(params);
    s.file.Append(std::move(record));
}

std::string AnalyticsSdk::filePath() { return S().file.path(); }
void AnalyticsSdk::SetFilePath(std::string path) { S().file.SetPath(std::move(path)); }

void AnalyticsSdk::SetCheckResult(DependencyStatus status, int delayMs) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.status = status;
    s.delayMs = delayMs;
    s.held = delayMs == kHeld;
}

void AnalyticsSdk::ReleaseHeldChecks() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.held = false;
    }
    s.released.notify_all();
}

void AnalyticsSdk::ResetForTests() {
    State& s = S();
    // Must come before the lock below: JoinChecks takes the same mutex, which cannot be locked
    // twice by one thread.
    s.JoinChecks();
    std::lock_guard lock(s.mutex);
    s.held = false;
    s.status = DependencyStatus::Available;
    s.delayMs = 0;
    s.collection = false;
    s.file.SetPath({});
}

} // namespace Engine::Sdk
