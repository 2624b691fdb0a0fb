#pragma once
#include <string>

namespace Morvane {

// The platform's icon switcher.
class IconChanger {
public:
    virtual ~IconChanger() = default;
    virtual bool IsSupportOnDevice() = 0;
    virtual bool ChangeIcon(const std::string& iconName) = 0;
};

} // namespace Morvane
