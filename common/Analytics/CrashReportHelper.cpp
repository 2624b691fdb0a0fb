/*
 * Buffers custom keys, log lines and failures until the SDK's dependencies are resolved, then
 * passes them to the crash reporter. Log(), LogException() and SetCustomKey() post an action to
 * the Dispatcher; that action pushes the item and calls CheckLogs(), which either flushes the
 * queues or subscribes itself to the initializer's event. The hooks bring failures from the
 * service registry, the astronomy code and CrashReportLog onto the same path. The queues are
 * shared state without a lock, so they must be touched only on the main thread.
 */
#include "common/Analytics/CrashReportHelper.h"

#include <deque>
#include <memory>
#include <utility>

#include "astronomy/CrashReportHook.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/ServiceFailureHook.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/TypeName.h"
#include "platform/Sdk/CrashReportSdk.h"

namespace Morvane::Metrics {
namespace {

using Engine::Sdk::CrashReportSdk;
using Initializer::AnalyticsSdkInitializer;

struct Failure {
    std::string type;
    std::string message;
};

// Main thread only.
struct Queues {
    std::deque<std::pair<std::string, std::string>> keys;
    std::deque<std::string> messages;
    std::deque<Failure> exceptions;
    // Total of items lost from the three queues. It is not reset by a flush; droppedReported holds
    // the part already written to the log.
    std::size_t dropped = 0;
    std::size_t droppedReported = 0;
    // The initializer the flush is subscribed to, and the subscription.
    AnalyticsSdkInitializer* subscribedTo = nullptr;
    int subscription = 0;
};

// Built on first use, so it does not depend on the order in which static objects in other
// translation units are initialised.
Queues& Q() {
    static Queues q;
    return q;
}

template <class T>
void Push(std::deque<T>& queue, T item) {
    // A full queue gives up its oldest entry, so its size stays within kMaxQueued and the newest
    // entries survive.
    if (queue.size() >= CrashReportHelper::kMaxQueued) {
        queue.pop_front();
        ++Q().dropped;
    }
    queue.push_back(std::move(item));
}

// A crash line logged while posting one (the queue's own error line goes
// through the logger) must not post again.
thread_local bool tPosting = false;

// A call that arrives while this thread is inside Dispatcher::Add is discarded, which ends the
// recursion. The flag is per thread, so posts from other threads still get through.
void Post(std::function<void()> action) {
    if (tPosting) return;
    tPosting = true;
    Dispatcher::Add(std::move(action));
    tPosting = false;
}

void Unsubscribe() {
    Queues& q = Q();
    // The event is reached only if the registry still holds the same initializer, since the stored
    // raw pointer may otherwise refer to a destroyed object. The record is cleared in either case.
    if (q.subscribedTo && ServiceInitializer::Instance<AnalyticsSdkInitializer>() == q.subscribedTo)
        q.subscribedTo->DependenciesResolved().Unsubscribe(q.subscription);
    q.subscribedTo = nullptr;
    q.subscription = 0;
}

// The registry's creation failures reach the crash reporter whenever it is part of
// the program, as they did when the registry called it directly.
[[maybe_unused]] const bool kRegistryHookInstalled = [] {
    // Runs during static initialisation, so the hook is in place without a call to InstallHooks(),
    // and RemoveHooks() leaves it alone.
    ServiceFailureHook::Set([](const std::string& typeName, const std::string& message) {
        CrashReportHelper::LogException(typeName, message);
    });
    return true;
}();

class HookReporter : public Astronomy::CrashReportHook::Reporter {
public:
    void Log(const std::string& message) override { CrashReportHelper::Log(message); }
    void RecordNonFatal(const std::string& message, std::exception_ptr cause) override {
        std::string type = "Exception";
        std::string text = message;
        if (cause) {
            try {
                // Rethrowing is the way to reach the object behind an exception_ptr. Something not
                // derived from std::exception falls to the empty handler and keeps the type
                // "Exception" and the bare message.
                std::rethrow_exception(cause);
            } catch (const std::exception& e) {
                type = FullTypeName(typeid(e));
                text = message + ": " + e.what();
            } catch (...) {
            }
        }
        CrashReportHelper::LogException(type, text);
    }
};

} // namespace

void CrashReportHelper::Log(const std::string& message) {
    // The lambda holds its own copy of the text, because the caller's string may be gone when the
    // action runs.
    Post([message] {
        Push(Q().messages, message);
        CheckLogs();
    });
}

void CrashReportHelper::LogException(const std::exception& failure) {
    // typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
    // is reported as such and not as std::exception.
    LogException(FullTypeName(typeid(failure)), failure.what());
}

void CrashReportHelper::LogException(const std::string& typeName, const std::string& message) {
    Post([typeName, message] {
        Push(Q().exceptions, Failure{typeName, message});
        CheckLogs();
    });
}

void CrashReportHelper::SetCustomKey(const std::string& key, const std::string& value) {
    Post([key, value] {
        Push(Q().keys, std::make_pair(key, value));
        CheckLogs();
    });
}

void CrashReportHelper::CheckLogs() {
    Queues& q = Q();
    auto* sdk = ServiceInitializer::Instance<AnalyticsSdkInitializer>();
    // Without an initializer the items stay queued until a later call finds one.
    if (!sdk) return;
    if (sdk->IsDependenciesResolved()) {
        Unsubscribe();
        // Keys go first, then the drop notice and log lines, and failures last, so the context is
        // already with the reporter when a failure is recorded.
        for (auto& [key, value] : q.keys) CrashReportSdk::SetCustomKey(key, value);
        q.keys.clear();
        // Reports only new losses: with 7 dropped and 4 already reported, the line says 3.
        if (q.dropped > q.droppedReported) {
            CrashReportSdk::Log("CrashReportHelper: " + std::to_string(q.dropped - q.droppedReported) +
                                " items dropped while the service was not ready");
            q.droppedReported = q.dropped;
        }
        for (auto& line : q.messages) CrashReportSdk::Log(line);
        q.messages.clear();
        for (auto& f : q.exceptions) CrashReportSdk::LogException(f.type, f.message);
        q.exceptions.clear();
        return;
    }
    // Whatever was queued first arranges the flush, so keys and failures never
    // wait for a log line.
    if (q.subscribedTo != sdk) {
        Unsubscribe();
        q.subscribedTo = sdk;
        q.subscription = sdk->DependenciesResolved().Subscribe([] { CheckLogs(); });
    }
}

void CrashReportHelper::InstallHooks() {
    Astronomy::CrashReportHook::Set(std::make_shared<HookReporter>());
    CrashReportLog::SetSink([](const std::string& line) { CrashReportHelper::Log(line); });
}

void CrashReportHelper::RemoveHooks() {
    Astronomy::CrashReportHook::Set(nullptr);
    CrashReportLog::SetSink({});
}

// An item shows in these counts once its posted action has run, not as soon as Log() or its
// siblings return.
std::size_t CrashReportHelper::QueuedKeys() { return Q().keys.size(); }
std::size_t CrashReportHelper::QueuedMessages() { return Q().messages.size(); }
std::size_t CrashReportHelper::QueuedExceptions() { return Q().exceptions.size(); }
std::size_t CrashReportHelper::DroppedCount() { return Q().dropped; }

void CrashReportHelper::ResetForTests() {
    Queues& q = Q();
    q = Queues{};
}

} // namespace Morvane::Metrics
