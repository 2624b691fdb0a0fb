#pragma once
#include <functional>
#include <string>

namespace Morvane::Apps {

class AppIds;

// The app catalogue's side of opening links: whether an installed app of the
// catalogue takes a URL's scheme, and having the system open a URL.
class OpenURLManager {
public:
    // True when an installed Android app of the catalogue has the scheme
    // before "://".
    static bool CanOpenURL(const std::string& url);
    static void OpenURL(const std::string& url, bool inApp);

    static void SetCatalogue(const AppIds* catalogue);
    // Where OpenURL sends a URL; by default it is logged without its query.
    static void SetOpener(std::function<void(const std::string&)> opener);
    static void ResetForTests();
};

} // namespace Morvane::Apps
