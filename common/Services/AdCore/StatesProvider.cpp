/*
 * Supplies the client facts for requests, passing the installation's own to the base states. Zone
 * offset, zone name and app list are read at first use and kept, while the ad unit identifiers are
 * asked anew at each call. Update reads again only what was already asked for, compares it with
 * the kept values and raises one event if the offset or the set of apps differs.
 */
#include "common/Services/AdCore/StatesProvider.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/Utils/AdDateTime.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "platform/Time/Clock.h"

#include <algorithm>

namespace Morvane::Service::AdCore {
namespace {

// The Julian date of 1970-01-01 00:00 UTC; half a day later, at 43,200,000 ms, ReadZone gets
// 2440588.0.
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kDayMs = 86'400'000.0;

// Takes copies because it sorts them and removes duplicates; {b, a, a} and {a, b} count as equal,
// so a new order alone is no change.
bool SameSet(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

} // namespace

StatesProvider::StatesProvider(std::shared_ptr<Core::IBaseServiceStates> base) : base_(std::move(base)) {
    // Keeps base_ from ever being null, which Base() relies on.
    if (!base_) base_ = std::make_shared<Core::BaseServiceStates>();
}

Core::IBaseServiceStates& StatesProvider::Base() { return *base_; }

std::string StatesProvider::ServerUrl(Core::RequestType type) { return Base().ServerUrl(type); }
std::string StatesProvider::ViewerId() { return Base().ViewerId(); }
std::string StatesProvider::ChannelId() { return Base().ChannelId(); }
VersionNumber StatesProvider::AppVersion() { return Base().AppVersion(); }
std::string StatesProvider::Language() { return Base().Language(); }

StatesProvider::Zone StatesProvider::ReadZone() {
    const auto& zone = Utils::AdDateTime::DeviceZone();
    const double jdUtc = kUnixEpochJd + static_cast<double>(Engine::Clock::UtcNowMs()) / kDayMs;
    const auto seconds = zone.GetUtcOffsetAtInstant(jdUtc).count();
    // Whole minutes toward zero: both parts of "-03:30" are negative, so -210.
    Zone out;
    out.offsetMinutes = static_cast<int>(seconds / 60);
    out.name = zone.Id().empty() ? Engine::Clock::LocalZoneId() : zone.Id();
    return out;
}

std::vector<std::string> StatesProvider::ReadInstalledApps() {
    std::vector<std::string> out;
    auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>();
    // No catalogue gives an empty list, which InstalledApps keeps like any other until Update.
    if (!catalogue) return out;
    for (const auto& app : catalogue->InstalledApps()) out.push_back(app.AdCoreIdentifier);
    return out;
}

// Sets offset and name from one reading, so the two belong to the same moment.
void StatesProvider::StoreZone() {
    auto zone = ReadZone();
    timeZoneOffset_ = zone.offsetMinutes;
    timeZoneName_ = zone.name;
}

int StatesProvider::TimeZoneOffsetMinutes() {
    if (!timeZoneOffset_) StoreZone();
    return *timeZoneOffset_;
}

std::string StatesProvider::TimeZoneOffset() { return std::to_string(TimeZoneOffsetMinutes()); }

std::string StatesProvider::TimeZoneName() {
    if (timeZoneName_.empty()) StoreZone();
    return timeZoneName_;
}

std::vector<std::string> StatesProvider::InstalledApps() {
    if (!installedAppAdCoreIdentifiers_) installedAppAdCoreIdentifiers_ = ReadInstalledApps();
    return *installedAppAdCoreIdentifiers_;
}

std::vector<std::string> StatesProvider::AdUnitIds() {
    return GetAdUnitIds ? GetAdUnitIds() : std::vector<std::string>{};
}

void StatesProvider::Update() {
    bool changed = false;
    if (timeZoneOffset_) {
        auto zone = ReadZone();
        // The name is refreshed without counting as a change: a move between two zones of offset
        // 60 raises nothing.
        timeZoneName_ = zone.name;
        if (zone.offsetMinutes != *timeZoneOffset_) {
            timeZoneOffset_ = zone.offsetMinutes;
            changed = true;
        }
    }
    if (installedAppAdCoreIdentifiers_) {
        auto apps = ReadInstalledApps();
        if (!SameSet(apps, *installedAppAdCoreIdentifiers_)) {
            installedAppAdCoreIdentifiers_ = std::move(apps);
            changed = true;
        }
    }
    // Raised once, after both facts are stored, so a handler that reads them gets the new values.
    if (changed) statesUpdated_.Raise();
}

} // namespace Morvane::Service::AdCore
