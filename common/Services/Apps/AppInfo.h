#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

    enum class AppFamily { None = 0, Helioro2 = 1, Noctilo2 = 2, NoctiloPro = 3 };
    AppFamily Family() const;
    std::optional<std::string> FormattedScheme() const;
    bool IsCurrentPlatform() const { return Platform == PlatformType::Android; }
    bool IsInstalled() const;

    // None, with the reason in *error, for a record that fails its checks
    // (bundle id, name, platform, in that order).
    static std::optional<AppInfo> FromJson(const nlohmann::json& node, bool isThirdPartyApp, std::string* error);
    // Installed packages are listed once per process through the Android bridge.
    static bool IsAppInstalledByIDFast(const std::string& bundleIdentifier, bool isThirdPartyApp);
    static void ResetInstalledForTests();
};

} // namespace Morvane::Apps
