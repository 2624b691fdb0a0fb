/*
 * Holds one process-wide reporter behind a mutex and forwards messages to it, dropping them when
 * none is set.
 */
#include "astronomy/CrashReportHook.h"

#include <mutex>

namespace Morvane::Astronomy {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<CrashReportHook::Reporter>& Current() {
    static std::shared_ptr<CrashReportHook::Reporter> reporter;
    return reporter;
}

// Copies the pointer under the lock and calls the reporter after releasing it, so a reporter
// replaced meanwhile stays alive until its call returns.
std::shared_ptr<CrashReportHook::Reporter> Get() {
    std::lock_guard lock(Mutex());
    return Current();
}

} // namespace

void CrashReportHook::Set(std::shared_ptr<Reporter> reporter) {
    std::lock_guard lock(Mutex());
    Current() = std::move(reporter);
}

void CrashReportHook::Log(const std::string& message) {
    if (auto r = Get()) r->Log(message);
}

void CrashReportHook::RecordNonFatal(const std::string& message, std::exception_ptr cause) {
    if (auto r = Get()) r->RecordNonFatal(message, std::move(cause));
}

} // namespace Morvane::Astronomy
