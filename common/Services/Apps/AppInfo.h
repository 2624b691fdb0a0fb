#pragma once
#include <optional>
#include <string>

#include "common/Services/Apps/AppIcon.h"

namespace Morvane::Apps {

// One app of the catalogue, the maker's or another maker's.
struct AppInfo {
    enum class PlatformType { iOS = 0, Android = 1, WSA = 2, Editor = 3, Huawei = 4 };

    std::string Name;
    std::string Title;
    std::string Identifier;
    PlatformType Platform = PlatformType::Android;
    std::string BundleIdentifier;
    std::string Scheme;
    std::string BaseScheme;
    std::optional<std::string> MarketIdentifier;
    std::string IconName;
    std::string AdCoreIdentifier;
    int FeatureRate = 0;
    std::string MarketURL;
    bool IsThirdPartyApp = false;
    AppIcon Icon;
};

} // namespace Morvane::Apps
