/*
 * Turns one JSON node into an app record and tells whether that app is on the device. FromJson
 * checks the required fields first and fills in the optional ones with fallbacks, so a returned
 * record has a bundle identifier and a name. IsInstalled relies on package lists that are read
 * once through the Android bridge and then shared by all records for the life of the process.
 */
#include "common/Services/Apps/AppInfo.h"

#include <algorithm>
#include <cctype>

#include "common/Utils/JavaHelper.h"
#include "platform/Android/JavaValue.h"
#include "platform/Core/Debug.h"

namespace Morvane::Apps {
namespace {

// A missing key and a value that is not a string both come back as an empty string, so the checks
// in FromJson treat them alike.
std::string Text(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

struct Installed {
    bool listed = false;
    std::vector<std::string> ours, others;
};

// A function-local static, so the lists are created on first use and stay until
// ResetInstalledForTests replaces them.
Installed& InstalledLists() {
    static Installed lists;
    return lists;
}

} // namespace

AppInfo::AppFamily AppInfo::Family() const {
    if (BaseScheme == "helioro2") return AppFamily::Helioro2;
    if (BaseScheme == "noctilo2") return AppFamily::Noctilo2;
    if (BaseScheme == "NoctiloPro") return AppFamily::NoctiloPro;
    return AppFamily::None;
}

std::optional<std::string> AppInfo::FormattedScheme() const {
    // No value rather than a bare "://", so callers can tell that there is nothing to build a link
    // from.
    if (Scheme.empty()) return std::nullopt;
    return Scheme + "://";
}

bool AppInfo::IsInstalled() const {
    // Without a market identifier the answer is false before the package lists are read, even if
    // the package is present.
    return MarketIdentifier && IsAppInstalledByIDFast(BundleIdentifier, IsThirdPartyApp);
}

std::optional<AppInfo> AppInfo::FromJson(const nlohmann::json& node, bool isThirdPartyApp, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<AppInfo> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!node.is_object()) return fail("Record is not an object");
    AppInfo app;
    app.IsThirdPartyApp = isThirdPartyApp;
    app.BundleIdentifier = Text(node, "bundleId");
    if (app.BundleIdentifier.empty()) return fail("Bundle identifier is empty");
    app.Name = Text(node, "name");
    if (app.Name.empty()) return fail("Name is empty");
    // Other makers' records skip the platform check and keep the default, Android, so they pass
    // IsCurrentPlatform.
    if (!isThirdPartyApp) {
        std::string platform = Text(node, "platform");
        if (platform.empty()) return fail("Platform is empty");
        static const std::pair<const char*, PlatformType> names[] = {{"ios", PlatformType::iOS},
                                                                     {"android", PlatformType::Android},
                                                                     {"huawei", PlatformType::Huawei},
                                                                     {"wsa", PlatformType::WSA},
                                                                     {"editor", PlatformType::Editor}};
        auto it = std::find_if(std::begin(names), std::end(names), [&](auto& n) { return platform == n.first; });
        // The comparison is exact and case-sensitive: "android" is accepted, "Android" is
        // rejected.
        if (it == std::end(names)) return fail("Platform is wrong");
        app.Platform = it->second;
    }
    app.Title = Text(node, "title");
    app.Identifier = Text(node, "id");
    app.Scheme = Text(node, "scheme");
    // Without a base scheme of its own, the app is its own family. The contains test has to come
    // first, because operator[] on a const JSON object needs the key to exist.
    app.BaseScheme =
        node.contains("baseScheme") && node["baseScheme"].is_string() ? Text(node, "baseScheme") : app.Scheme;
    if (node.contains("marketId") && node["marketId"].is_string()) app.MarketIdentifier = Text(node, "marketId");
    app.AdCoreIdentifier = Text(node, "adcoreId");
    // Only an integer counts; a rate sent as "3" or 3.5 leaves 0.
    if (auto it = node.find("featureRate"); it != node.end() && it->is_number_integer())
        app.FeatureRate = it->get<int>();
    app.MarketURL = Text(node, "marketUrl");
    if (auto icon = node.find("icon"); icon != node.end() && icon->is_object()) {
        // An icon without an id is dropped, but the app is kept; its Icon fields then stay at
        // their defaults.
        if (Text(*icon, "id").empty()) {
            Engine::Debug::Log("Can't parse icon: app name: " + app.Name);
        } else {
            app.Icon.Identifier = Text(*icon, "id");
            app.Icon.Name = Text(*icon, "name");
            app.Icon.ContentType = Text(*icon, "contentType");
            app.Icon.SourceUrl = Text(*icon, "sourceUrl");
            if (auto sizes = icon->find("sizes"); sizes != icon->end() && sizes->is_array())
                for (const auto& s : *sizes)
                    if (s.is_string()) app.Icon.Sizes.push_back(s.get<std::string>());
        }
    }
    app.IconName = !app.Icon.Name.empty() ? app.Icon.Name : app.Identifier;
    return app;
}

bool AppInfo::IsAppInstalledByIDFast(const std::string& bundleIdentifier, bool isThirdPartyApp) {
    auto& lists = InstalledLists();
    if (!lists.listed) {
        // Set before the bridge call, so if that call throws, it is not tried again and the lists
        // stay empty.
        lists.listed = true;
        auto packages =
            JavaHelper::PackageManager().Call<Engine::Android::JavaValue::Strings>("getInstalledPackages", 0);
        // The split by prefix looks at the name as reported; lowercasing comes after it and serves
        // the comparison below.
        for (auto& p : packages) (p.rfind("com.morvane", 0) == 0 ? lists.ours : lists.others).push_back(Lower(p));
    }
    // The flag picks the list, so it has to agree with the package prefix: a package starting with
    // "com.morvane" is found only when the flag is false.
    const auto& list = isThirdPartyApp ? lists.others : lists.ours;
    return std::find(list.begin(), list.end(), Lower(bundleIdentifier)) != list.end();
}

void AppInfo::ResetInstalledForTests() { InstalledLists() = Installed{}; }

} // namespace Morvane::Apps
