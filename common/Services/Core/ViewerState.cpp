/*
 * Hands out one identifier from memory, then from the settings store, and creates it only when
 * both are empty. The mutex spans the whole sequence, so simultaneous first callers get the same
 * one.
 */
#include "common/Services/Core/ViewerState.h"

#include <mutex>

#include "common/Utils/Guid.h"
#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Service::Core {
namespace {
std::mutex gMutex;
std::string gId;
} // namespace

std::string ViewerState::Id() {
    std::lock_guard lock(gMutex);
    if (!gId.empty()) return gId;
    gId = PlayerPrefsEx::GetString(IdKey);
    if (gId.empty()) {
        gId = Guid::NewGuid();
        PlayerPrefsEx::SetString(IdKey, gId);
        PlayerPrefsEx::Save();
    }
    return gId;
}

void ViewerState::ResetForTests() {
    std::lock_guard lock(gMutex);
    // The stored value stays, so the next Id call reads it back.
    gId.clear();
}

} // namespace Morvane::Service::Core
