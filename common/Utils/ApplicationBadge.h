#pragma once

namespace Morvane {

// The number on the app's launcher icon; this platform shows none.
class ApplicationBadge {
public:
    static int GetApplicationBadgeNumber() { return 0; }
    static void SetApplicationBadgeNumber(int) {}
};

} // namespace Morvane
