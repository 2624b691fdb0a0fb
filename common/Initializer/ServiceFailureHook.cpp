/*
 * Keeps one process-wide reporter behind a mutex, so it can be set and called from different
 * threads.
 */
#include "common/Initializer/ServiceFailureHook.h"

#include <mutex>

namespace Morvane {

namespace {

struct Slot {
    std::mutex mutex;
    ServiceFailureHook::Reporter reporter;
};

Slot& S() {
    static Slot slot;
    return slot;
}

} // namespace

void ServiceFailureHook::Set(Reporter reporter) {
    std::lock_guard lock(S().mutex);
    S().reporter = std::move(reporter);
}

void ServiceFailureHook::Report(const std::string& typeName, const std::string& message) {
    Reporter reporter;
    {
        std::lock_guard lock(S().mutex);
        // Copied under the lock and called outside it, so a reporter that itself calls Set or
        // Report does not deadlock.
        reporter = S().reporter;
    }
    if (reporter) reporter(typeName, message);
}

} // namespace Morvane
