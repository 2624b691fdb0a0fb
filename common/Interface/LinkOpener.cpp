#include "common/Interface/LinkOpener.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface {

namespace {

LinkOpener::DeepLinkHandler& Handler() {
    static LinkOpener::DeepLinkHandler handler;
    return handler;
}

} // namespace

void LinkOpener::SetDeepLinkHandler(DeepLinkHandler handler) { Handler() = std::move(handler); }

bool LinkOpener::Open(const std::string& href) {
    if (href.empty()) return false;
    // Control characters never belong in an address; they are how injections start.
    for (unsigned char c : href)
        if (c < 0x20 || c == 0x7F) {
            Engine::Debug::LogError("LinkOpener.Open: refused a link with control characters");
            return false;
        }
    if (Handler() && Handler()(href)) return true;
    return Engine::Application::OpenURL(href);
}

} // namespace Morvane::Interface
