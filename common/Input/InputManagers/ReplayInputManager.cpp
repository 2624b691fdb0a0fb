/*
 * Feeds a recording into _info one frame at a time, either one handed to Play or one that Awake
 * loads from disk.
 */
#include "common/Input/InputManagers/ReplayInputManager.h"

#include <filesystem>
#include <system_error>

#include "platform/Core/Debug.h"

namespace Morvane::InputCapture {

void ReplayInputManager::Play(InputCache recording) {
    _cache = std::move(recording);
    // Starts from the first frame again, also when an earlier recording was partly played.
    next_ = 0;
    given_ = true;
}

void ReplayInputManager::Awake() {
    // A recording given before waking wins over the file.
    if (given_) return;
    const std::string path = cachePath.empty() ? InputCache::DefaultPath() : cachePath;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Engine::Debug::LogWarning("ReplayInputManager.Awake: no recording at " + path + "; nothing to replay");
        return;
    }
    if (auto loaded = InputCache::Load(path)) Play(std::move(*loaded));
}

// With two recorded frames the third call yields an empty InputInfo, and next_ stays at 2 so
// Remaining() cannot wrap below zero.
void ReplayInputManager::NextFrame() { _info = next_ < _cache.Cache.size() ? _cache.Cache[next_++] : InputInfo{}; }

} // namespace Morvane::InputCapture
