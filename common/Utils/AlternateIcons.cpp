/*
 * Guards a change of icon: a name must be in the fixed list, differ from the current icon and pass
 * the handlers before the changer is asked. The recorded icon follows only when the changer
 * reports success.
 */
#include "common/Utils/AlternateIcons.h"

#include <algorithm>

#include "common/Utils/AlternateIconsChanger.h"

namespace Morvane {

AlternateIcons::AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon)
    : AlternateIcons(std::move(alternateIcons), std::move(defaultIcon), std::make_unique<AlternateIconsChanger>()) {}

// A null changer is replaced by the default one, because the other methods dereference
// _iconChanger without checking it.
AlternateIcons::AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon,
                               std::unique_ptr<IconChanger> changer)
    : _alternateIcons(std::move(alternateIcons)),
      _iconChanger(changer ? std::move(changer) : std::make_unique<AlternateIconsChanger>()),
      _currentIcon(std::move(defaultIcon)) {}

bool AlternateIcons::IsAvaliable(const std::string& iconName) {
    if (std::find(_alternateIcons.begin(), _alternateIcons.end(), iconName) == _alternateIcons.end()) return false;
    if (iconName == _currentIcon) return false;
    // Stays true when no handler is registered.
    bool answer = true;
    for (auto& h : AvaliableIconEvent) answer = h(iconName);
    return answer;
}

bool AlternateIcons::SetIcon(const std::string& iconName) {
    // The order matters: a refused name must not reach the changer.
    if (!IsAvaliable(iconName) || !_iconChanger->ChangeIcon(iconName)) return false;
    _currentIcon = iconName;
    return true;
}

} // namespace Morvane
