#pragma once
#include <string>

#include "common/Utils/IconChanger.h"

namespace Morvane {

// A desktop cannot switch its launcher icon: the changer logs the request and
// remembers it, and reports that nothing changed.
class AlternateIconsChanger : public IconChanger {
public:
    bool IsSupportOnDevice() override { return false; }
    bool ChangeIcon(const std::string& iconName) override;
    const std::string& RequestedIcon() const { return requested_; }

private:
    std::string requested_;
};

} // namespace Morvane
