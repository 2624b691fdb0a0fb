/*
 * Logs and remembers the requested name, then returns false, so AlternateIcons::SetIcon keeps its
 * current icon.
 */
#include "common/Utils/AlternateIconsChanger.h"

#include "platform/Core/Debug.h"

namespace Morvane {

bool AlternateIconsChanger::ChangeIcon(const std::string& iconName) {
    Engine::Debug::Log("AlternateIconsChanger.ChangeIcon: " + iconName + " (not available on this platform)");
    requested_ = iconName;
    return false;
}

} // namespace Morvane
