#pragma once
#include <functional>
#include <string>

namespace Morvane::Interface {

// Where the targets of links in texts go. Texts can be replaced by downloads,
// so a target is untrusted: it reaches only the app's deep-link handling
// (installed by the app; it answers whether it took the link) or the
// platform's opener, which hands on http, https and mailto and refuses the rest.
class LinkOpener {
public:
    using DeepLinkHandler = std::function<bool(const std::string& href)>;

    static void SetDeepLinkHandler(DeepLinkHandler handler);
    // True when the link was taken by the deep-link handler or handed to the opener.
    static bool Open(const std::string& href);
};

} // namespace Morvane::Interface
