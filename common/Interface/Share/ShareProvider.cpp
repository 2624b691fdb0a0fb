/*
 * Stores three process-wide hooks as function-local statics and calls them on request. The Impl
 * accessors return references, so assigning through one changes what the matching getter calls
 * from then on. The getters test the hook first because calling an empty std::function throws.
 */
#include "common/Interface/Share/ShareProvider.h"

namespace Morvane::Interface::Share {

ShareProvider::CamerasHook& ShareProvider::GetScreenshotCamerasImpl() {
    static CamerasHook hook;
    return hook;
}

ShareProvider::TextHook& ShareProvider::GetSharingMessageLinkImpl() {
    static TextHook hook;
    return hook;
}

ShareProvider::TextHook& ShareProvider::GetSharingMessageTagImpl() {
    static TextHook hook;
    return hook;
}

std::vector<Engine::Camera*> ShareProvider::GetScreenshotCameras() {
    auto& hook = GetScreenshotCamerasImpl();
    return hook ? hook() : std::vector<Engine::Camera*>{};
}

std::string ShareProvider::GetSharingMessageLink() {
    auto& hook = GetSharingMessageLinkImpl();
    return hook ? hook() : std::string();
}

std::string ShareProvider::GetSharingMessageTag() {
    auto& hook = GetSharingMessageTagImpl();
    return hook ? hook() : std::string();
}

} // namespace Morvane::Interface::Share
