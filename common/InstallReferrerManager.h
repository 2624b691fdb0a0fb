#pragma once
#include <string>

#include "common/Utils/Event.h"

namespace Morvane {

// Stand-in for the install-attribution service until its server exchange
// lands: there is no install referrer on a desktop, and a web link that opened
// the app is only logged, so no command comes back. The open-URL manager
// relies on nothing more than RegisterAppOpenWithDeepLink and InstalledByURL,
// which tests drive through a subclass.
class InstallReferrerManager {
public:
    virtual ~InstallReferrerManager() = default;

    // Asks for the referrer on the first launch of an installation.
    virtual void Init();
    // Reports that a web link opened the app; the server's command arrives
    // through InstalledByURL, possibly on another thread.
    virtual void RegisterAppOpenWithDeepLink(const std::string& link);

    // Raised with the non-empty command of the server's answer.
    Event<std::string> InstalledByURL;
};

} // namespace Morvane
