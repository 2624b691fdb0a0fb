#include "common/Utils/CrashReportLog.h"

#include <memory>
#include <mutex>

namespace Morvane {
namespace {

std::mutex gMutex;
std::shared_ptr<const CrashReportLog::Sink> gSink;

} // namespace

void CrashReportLog::SetSink(Sink sink) {
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(gMutex);
    gSink = std::move(next);
}

void CrashReportLog::Log(const std::string& line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(gMutex);
        sink = gSink;
    }
    // Called outside the lock: a sink may log, and logging may come back here.
    if (sink) (*sink)(line);
}

} // namespace Morvane
