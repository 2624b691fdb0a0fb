/*
 * Keeps two lists of app records, the maker's and other makers', and answers lookups over them.
 * Init subscribes to the configuration provider, and a completed fetch runs LoadOurApps, which
 * hands the provider's JSON to LoadAppsInfo; that swaps in a new list and raises AppListUpdated.
 * Single-record lookups go through Find, which checks both lists, while the installed, installable
 * and offer lists read the maker's records alone. SelfApp needs SelfBundleIdentifier to be set,
 * and the "self" link rewriting builds on SelfApp.
 */
#include "common/Services/Apps/AppIds.h"

#include <algorithm>
#include <random>
#include <set>

#include "common/Market.h"
#include "common/Services/Configs/ConfigQueryDetails.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "math/ListExtension.h"
#include "platform/Core/Debug.h"

namespace Morvane::Apps {
namespace {

constexpr const char* kSelfScheme = "self://";

std::string ReplacePrefix(const std::string& url, const std::string& prefix, const std::string& replacement) {
    return url.rfind(prefix, 0) == 0 ? replacement + url.substr(prefix.size()) : url;
}

} // namespace

AppIds::~AppIds() {
    // The market callback and the fetch subscription both hold a bare this, so both are withdrawn
    // here. The flag keeps a catalogue that never called ServeMarket from clearing another one's
    // registration.
    if (servesMarket_) Market::SetAppCatalogue(nullptr);
    if (auto provider = provider_.lock(); provider && fetchSubscription_)
        provider->DataFetchCompleted().Unsubscribe(fetchSubscription_);
}

void AppIds::Init(const std::shared_ptr<Service::Configs::IConfigDataProvider>& provider) {
    if (isInit_) return;
    isInit_ = true;
    // Both lists are emptied, so other makers' apps have to be loaded after Init, not before it.
    ourApps_.clear();
    thirdPartyApps_.clear();
    if (!provider) return;
    provider_ = provider;
    // Every completed fetch reloads the list, whatever its tag.
    fetchSubscription_ = provider->DataFetchCompleted().Subscribe([this](const std::string&) { LoadOurApps(); });
    LoadOurApps();
}

void AppIds::LoadOurApps() {
    auto provider = provider_.lock();
    if (!provider) return;
    // When the provider has nothing to give, the list from the last load stays.
    if (auto data = provider->Data(Service::Configs::ConfigQueryDetails::AppListTag)) LoadAppsInfo(*data, false);
}

void AppIds::ServeMarket() {
    servesMarket_ = true;
    // The callback reads ourApps_ when it runs, so a list replaced later is picked up without
    // registering again.
    Market::SetAppCatalogue([this] {
        std::vector<Market::AppRecord> records;
        for (const auto& app : ourApps_)
            if (app.IsCurrentPlatform())
                records.push_back({app.Name, app.BundleIdentifier, app.MarketIdentifier.value_or(""), app.MarketURL});
        return records;
    });
}

bool AppIds::LoadAppsInfo(const nlohmann::json& data, bool isThirdPartyApp) {
    if (!data.is_array()) {
        Engine::Debug::Log("AppIds.LoadAppsInfo: can't load json: not an array");
        return false;
    }
    // Records are gathered apart and moved in at the end. A bad record costs only itself: three
    // nodes, one of them without a name, give a list of two. An array with no readable record
    // still replaces the list, with an empty one.
    std::vector<AppInfo> apps;
    for (const auto& node : data) {
        std::string error;
        if (auto app = AppInfo::FromJson(node, isThirdPartyApp, &error)) apps.push_back(std::move(*app));
        else Engine::Debug::Log("AppIds.LoadAppsInfo: can't parse app: " + error);
    }
    (isThirdPartyApp ? thirdPartyApps_ : ourApps_) = std::move(apps);
    // Raised after the move, so a listener that calls a lookup sees the new records.
    AppListUpdated.Raise();
    return true;
}

template <class Match>
std::optional<AppInfo> AppIds::Find(Match match) const {
    // The first match in list order wins. The result is a copy, so it outlives a reload that
    // replaces the lists.
    for (const auto* list : {&ourApps_, &thirdPartyApps_})
        for (const auto& app : *list)
            if (app.IsCurrentPlatform() && match(app)) return app;
    return std::nullopt;
}

std::optional<AppInfo> AppIds::AppById(const std::string& id) const {
    return Find([&](const AppInfo& a) { return a.Identifier == id; });
}
std::optional<AppInfo> AppIds::AppByName(const std::string& name) const {
    return Find([&](const AppInfo& a) { return a.Name == name; });
}
std::optional<AppInfo> AppIds::AppByTitle(const std::string& title) const {
    return Find([&](const AppInfo& a) { return a.Title == title; });
}
std::optional<AppInfo> AppIds::AppByBundleIdentifier(const std::string& bundleId) const {
    return Find([&](const AppInfo& a) { return a.BundleIdentifier == bundleId; });
}
std::optional<AppInfo> AppIds::AppByURLScheme(const std::string& scheme) const {
    return Find([&](const AppInfo& a) { return a.Scheme == scheme; });
}
std::optional<AppInfo> AppIds::AppByMarketIdentifier(const std::string& marketId) const {
    // An absent market identifier equals no string, so a record without one is never matched.
    return Find([&](const AppInfo& a) { return a.MarketIdentifier == marketId; });
}

std::vector<AppInfo> AppIds::AppsByURLBaseScheme(const std::string& baseScheme) const {
    for (const auto* list : {&ourApps_, &thirdPartyApps_}) {
        std::vector<AppInfo> out;
        for (const auto& app : *list)
            if (app.IsCurrentPlatform() && app.BaseScheme == baseScheme) out.push_back(app);
        // The two makers' lists are never mixed: the second is read only when the first gave
        // nothing.
        if (!out.empty()) return out;
    }
    return {};
}

std::vector<std::string> AppIds::SupportedSchemes() const {
    std::vector<std::string> out;
    for (const auto& app : ourApps_)
        if (app.IsCurrentPlatform() && !app.Scheme.empty() &&
            std::find(out.begin(), out.end(), app.Scheme) == out.end())
            out.push_back(app.Scheme);
    return out;
}

std::vector<AppInfo> AppIds::InstalledApps() const {
    std::vector<AppInfo> out;
    for (const auto& app : ourApps_)
        if (app.IsCurrentPlatform() && app.IsInstalled()) out.push_back(app);
    return out;
}

std::vector<AppInfo> AppIds::CanBeInstalledApps() const {
    std::vector<AppInfo> out;
    // The market identifier is tested separately because IsInstalled is false without one, and a
    // record with no store entry would otherwise pass as merely not installed.
    for (const auto& app : ourApps_)
        if (app.IsCurrentPlatform() && app.MarketIdentifier && !app.Scheme.empty() && !app.IsInstalled())
            out.push_back(app);
    return out;
}

std::optional<AppInfo> AppIds::SelfApp() const { return AppByBundleIdentifier(SelfBundleIdentifier); }

bool AppIds::IsSelfScheme(const std::string& url) { return url.rfind(kSelfScheme, 0) == 0; }

std::optional<std::string> AppIds::SchemeByURL(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return url.substr(0, colon);
}

std::string AppIds::ReplaceSelfScheme(const std::string& url) const {
    if (!IsSelfScheme(url)) return url;
    auto self = SelfApp();
    // Without a record for this app, or with a record that has no scheme, the link goes back
    // unchanged.
    if (!self || !self->FormattedScheme()) return url;
    return ReplacePrefix(url, kSelfScheme, *self->FormattedScheme());
}

bool AppIds::IsMarketURL(const std::string& url) {
    for (const char* host : {"play.google.com", "itunes.apple.com", "apps.apple.com"})
        if (url.find(host) != std::string::npos) return true;
    return false;
}

std::optional<AppInfo> AppIds::AnalyzeURL(const std::string& url, std::string& updatedURL, bool& isMarketLink) const {
    updatedURL = url;
    isMarketLink = false;
    if (url.empty()) return std::nullopt;
    if (IsMarketURL(url)) {
        const AppInfo* best = nullptr;
        // One identifier can be the start of another, so the longest one found wins: a link with
        // "com.x.app.free" also contains "com.x.app", and 14 characters beat 9. An empty
        // identifier would be found in every link, hence the check. Unlike Find, this loop does
        // not filter by platform.
        for (const auto& app : ourApps_)
            if (app.MarketIdentifier && !app.MarketIdentifier->empty() &&
                url.find(*app.MarketIdentifier) != std::string::npos &&
                (!best || app.MarketIdentifier->size() > best->MarketIdentifier->size()))
                best = &app;
        if (best) {
            isMarketLink = true;
            return *best;
        }
    }
    auto scheme = SchemeByURL(url);
    if (!scheme) return std::nullopt;
    if (*scheme == "self") {
        if (auto self = SelfApp()) {
            updatedURL = ReplacePrefix(url, "self:", self->Scheme + ":");
            return self;
        }
    }
    bool known = std::any_of(ourApps_.begin(), ourApps_.end(), [&](const AppInfo& a) { return a.Scheme == *scheme; });
    // A scheme that is no record's Scheme ends here, with updatedURL still equal to the input.
    if (!known) return std::nullopt;
    for (const auto& app : ourApps_) {
        if (app.Scheme != *scheme && app.BaseScheme != *scheme) continue;
        if (app.MarketIdentifier && app.IsInstalled()) {
            updatedURL = ReplacePrefix(url, *scheme + ":", app.Scheme + ":");
        } else {
            updatedURL = app.MarketURL;
            isMarketLink = true;
        }
        return app;
    }
    return std::nullopt;
}

std::vector<AppInfo> AppIds::OffersFor(std::uint32_t seed) const {
    std::set<std::string> installedBases;
    // Editions of a product share a base scheme, so having one of them installed keeps its
    // siblings out of the offers.
    for (const auto& app : InstalledApps()) installedBases.insert(app.BaseScheme);
    std::vector<AppInfo> offers;
    std::vector<std::int32_t> weights;
    for (const auto& app : CanBeInstalledApps()) {
        if (app.Icon.SourceUrl.empty() || installedBases.count(app.BaseScheme)) continue;
        offers.push_back(app);
        // Pushed in step with offers, so both vectors keep the same length and order. Adding 1
        // gives an app with the default rate of 0 a weight of 1, and a rate of 4 a weight of 5.
        weights.push_back(app.FeatureRate + 1);
    }
    std::mt19937 random(seed);
    MathLib::ListExtension::WeightedShuffle(offers, weights, random);
    return offers;
}

} // namespace Morvane::Apps
