/*
 * Forwards log lines to the engine and keeps a mutex-guarded table of tag colours, which the
 * logging calls do not consult.
 */
#include "common/Utils/NativeLog.h"

#include <mutex>

#include "platform/Core/Debug.h"

namespace Morvane {
namespace {

std::mutex gMutex;
std::map<std::string, NativeLog::TagColor> gRegisteredTagColors;

} // namespace

void NativeLog::Log(const std::string& text) { Engine::Debug::Log(text); }

void NativeLog::LogError(const std::string& text) { Engine::Debug::LogError(text); }

void NativeLog::Log(const std::string&, const std::string& text) { Engine::Debug::Log(text); }

void NativeLog::RegisterTagColor(const std::string& tag, TagColor color) {
    bool added;
    {
        std::lock_guard lock(gMutex);
        // emplace leaves an existing entry alone and returns false, which triggers the error below
        // once the lock is released.
        added = gRegisteredTagColors.emplace(tag, color).second;
    }
    if (!added) Engine::Debug::LogError("NativeLog.RegisterTagColor: tag " + tag + " is already registered");
}

std::map<std::string, NativeLog::TagColor> NativeLog::RegisteredTagColors() {
    std::lock_guard lock(gMutex);
    // The copy is made under the lock, so callers can iterate it freely.
    return gRegisteredTagColors;
}

} // namespace Morvane
