#include "common/Input/InputManagers/CacheInputManager.h"

#include "platform/Time/Time.h"

namespace Morvane::InputCapture {

void CacheInputManager::SetInfo(InputInfo info) {
    _info = std::move(info);
    syncedFrame_ = Engine::Time::frameCount();
}

const InputInfo& CacheInputManager::Frame() {
    const int64_t frame = Engine::Time::frameCount();
    if (frame != syncedFrame_) {
        syncedFrame_ = frame;
        NextFrame();
    }
    return _info;
}

void CacheInputManager::NextFrame() {
    _info = InputInfo::CaptureLive();
    _cache.Cache.push_back(_info);
}

void CacheInputManager::OnApplicationQuit() {
    if (Records() && !_cache.Cache.empty()) _cache.Save(cachePath.empty() ? InputCache::DefaultPath() : cachePath);
}

} // namespace Morvane::InputCapture
