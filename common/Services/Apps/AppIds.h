#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Services/Apps/AppInfo.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Configs {
class IConfigDataProvider;
}

namespace Morvane::Apps {

// The catalogue of the maker's apps (from the server's app list) and of
// other makers' apps (from a shipped file). Lookups answer Android records,
// the maker's first. Main thread.
class AppIds {
public:
    AppIds() = default;
    ~AppIds();
    AppIds(const AppIds&) = delete;
    AppIds& operator=(const AppIds&) = delete;

    // Reads the maker's apps from the configuration's app list now and after
    // each of its fetches, until this object goes; once.
    void Init(const std::shared_ptr<Service::Configs::IConfigDataProvider>& provider);
    // Lets the store-page opener name the maker's apps from this catalogue,
    // until this object goes.
    void ServeMarket();
    // Replaces the maker's or the other makers' list with the readable records
    // of a JSON array; false, lists kept, for anything else.
    bool LoadAppsInfo(const nlohmann::json& data, bool isThirdPartyApp);

    std::optional<AppInfo> AppById(const std::string& id) const;
    std::optional<AppInfo> AppByName(const std::string& name) const;
    // By the display title the server gives (before localisation).
    std::optional<AppInfo> AppByTitle(const std::string& title) const;
    std::optional<AppInfo> AppByBundleIdentifier(const std::string& bundleId) const;
    std::optional<AppInfo> AppByURLScheme(const std::string& scheme) const;
    std::optional<AppInfo> AppByMarketIdentifier(const std::string& marketId) const;
    std::vector<AppInfo> AppsByURLBaseScheme(const std::string& baseScheme) const;

    std::vector<std::string> SupportedSchemes() const;
    std::vector<AppInfo> InstalledApps() const;
    std::vector<AppInfo> CanBeInstalledApps() const;

    // This app's record, by the bundle identifier it is built with.
    std::optional<AppInfo> SelfApp() const;
    static bool IsSelfScheme(const std::string& url);
    static std::optional<std::string> SchemeByURL(const std::string& url);
    // Only the leading "self://" is this app's; the rest of a URL is its own.
    std::string ReplaceSelfScheme(const std::string& url) const;
    static bool IsMarketURL(const std::string& url);
    // The maker's app a link leads to, with the link to open (the app's own
    // scheme, or its store page) and whether that is a store page.
    std::optional<AppInfo> AnalyzeURL(const std::string& url, std::string& updatedURL, bool& isMarketLink) const;

    // The maker's apps to offer: installable, with an icon, no edition of an
    // installed product, shuffled by their feature weights.
    std::vector<AppInfo> OffersFor(std::uint32_t seed) const;

    std::string SelfBundleIdentifier;
    // Raised after a list was replaced.
    Event<> AppListUpdated;

private:
    template <class Match>
    std::optional<AppInfo> Find(Match match) const;

    void LoadOurApps();

    std::vector<AppInfo> ourApps_, thirdPartyApps_;
    bool servesMarket_ = false;
    // The configuration may go first at teardown.
    std::weak_ptr<Service::Configs::IConfigDataProvider> provider_;
    int fetchSubscription_ = 0;
    bool isInit_ = false;
};

} // namespace Morvane::Apps
