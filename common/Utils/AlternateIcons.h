#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/IconChanger.h"

namespace Morvane {

// Switching the app icon among a fixed list.
class AlternateIcons {
public:
    AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon);
    // With another switcher (tests, other platforms).
    AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon,
                   std::unique_ptr<IconChanger> changer);
    const std::string& CurrentIcon() const { return _currentIcon; }
    void CurrentIcon(std::string icon) { _currentIcon = std::move(icon); }
    bool IsSupportOnDevice() const { return _iconChanger->IsSupportOnDevice(); }
    bool IsAvaliable(const std::string& iconName);
    bool SetIcon(const std::string& iconName);
    // With several handlers the last one's answer counts.
    std::vector<std::function<bool(const std::string&)>> AvaliableIconEvent;
    IconChanger& iconChanger() { return *_iconChanger; }

private:
    std::vector<std::string> _alternateIcons;
    std::unique_ptr<IconChanger> _iconChanger;
    std::string _currentIcon;
};

} // namespace Morvane
