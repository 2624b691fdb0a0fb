#pragma once
#include <string>

namespace Morvane::Interface::Alerts {

// Feeds a progress alert: how far the work is (0 to 1), the caption under the
// bar, and whether a bar is wanted at all.
class IAlertProgressProvider {
public:
    virtual ~IAlertProgressProvider() = default;
    virtual float Progress() = 0;
    virtual std::string ProgressCaption() = 0;
    virtual bool NeedProgress() = 0;
};

} // namespace Morvane::Interface::Alerts
