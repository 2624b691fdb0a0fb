#include "common/Interface/FontScripts/FontSettings.h"

#include "common/Localization/Localization.h"

namespace Morvane::Interface {

void SimpleFontSettings::Awake() {
    FontSettings::Awake();
    _isHieroglyphsLanguage = IsHieroglyphsLanguage();
}

bool SimpleFontSettings::IsHieroglyphsLanguage() {
    const std::string lang = Morvane::Localization::activeLanguage();
    return lang == "ja" || lang == "zh" || lang == "zh_CN" || lang == "zh_TW";
}

} // namespace Morvane::Interface
