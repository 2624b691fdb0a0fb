#include "common/LOD/LodResourceLoader.h"

namespace Morvane {

void LodResourceLoader::CallBack(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("LodResourceLoader.EnqueueLoadResource: callback crash: ") + e.what() +
                                "\n");
    } catch (...) {
        Engine::Debug::LogError("LodResourceLoader.EnqueueLoadResource: callback crash: unknown failure\n");
    }
}

void LodResourceLoader::ClearLoadQueue() {
    loadQueue_.Clear();
    auto cleared = std::move(waiting_);
    waiting_.clear();
    for (auto& w : cleared) w->completeWithNothing();
}

} // namespace Morvane
