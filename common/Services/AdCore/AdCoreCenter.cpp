/*
 * Turns an offer for an identifier into a shown ad and reports its start and end. Loader answers
 * arrive in OnAdUnitsUpdated, which replaces the held units and prepares their ads; TryToShowAd
 * picks from those units and applies the expiry, delay and readiness checks. When the interface
 * provider calls back, FinishAd sends the reports and may open the action's link. The callbacks
 * hold a weak reference to alive_ and do nothing once the center is gone.
 */
#include "common/Services/AdCore/AdCoreCenter.h"

#include "common/Analytics/Analytics.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"
#include "common/Services/Apps/AppIds.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Time/Clock.h"

#include <cctype>

namespace Morvane::Service::AdCore {
namespace {

std::string LowerScheme(const std::string& url) {
    const auto end = url.find("://");
    if (end == std::string::npos) return {};
    std::string scheme = url.substr(0, end);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

Metrics::AnalyticsParameters ImpressionParameters(const std::string& identifier, const IAd& ad) {
    Metrics::AnalyticsParameters parameters;
    // Empty values are not sent.
    auto add = [&parameters](const char* key, const std::string& value) {
        if (!value.empty()) parameters.emplace_back(key, value);
    };
    add("Info", ad.CampaignId());
    add("Id", ad.AdId());
    add("AdditionalId", identifier);
    return parameters;
}

} // namespace

AdCoreCenter::AdCoreCenter(IStatesProvider* statesProvider, IInterfaceProvider* interfaceProvider,
                           Metrics::AppAnalytics* analytics)
    : interfaceProvider_(interfaceProvider),
      analytics_(analytics ? analytics : ServiceInitializer::Instance<Metrics::AppAnalytics>()) {
    // Without an interface provider the list of types is empty, and the loader then leaves the
    // type filter out of its request.
    loader_ = std::make_unique<AdLoader>(statesProvider, interfaceProvider_ ? interfaceProvider_->SupportedAdTypes()
                                                                            : std::vector<AdType>{});
    // The lambda captures this, so it must first see that alive_ still exists; alive_ goes away
    // with the center.
    std::weak_ptr<bool> alive = alive_;
    loaderSubscription_ =
        loader_->AdUnitsUpdated.Subscribe([this, alive](const std::optional<AdUnits>& units, int number) {
            if (!alive.expired()) OnAdUnitsUpdated(units, number);
        });
    // The fetch comes after the subscription, so that even an answer raised at once would reach
    // OnAdUnitsUpdated.
    loader_->FillAdUnits();
}

AdCoreCenter::~AdCoreCenter() { loader_->AdUnitsUpdated.Unsubscribe(loaderSubscription_); }

void AdCoreCenter::OnAdUnitsUpdated(const std::optional<AdUnits>& adUnits, int requestNumber) {
    // An answer to an older request than the one that gave the current units
    // would bring back what the server has since replaced.
    if (requestNumber < adUnitsRequestNumber_) {
        Engine::Debug::Log("AdCoreCenter.OnAdUnitsUpdated: an older answer is dropped");
        return;
    }
    // If request 2 is answered before request 1, this holds 2 and the late answer 1 is dropped. An
    // equal number passes the check.
    adUnitsRequestNumber_ = requestNumber;
    // None is stored as well: a newer answer without units clears the old ones, and Ad then finds
    // nothing.
    adUnits_ = adUnits;
    if (adUnits_) {
        for (auto& [id, unit] : *adUnits_)
            if (unit.Ad()) unit.Ad()->Prepare(interfaceProvider_);
    }
    // Runs after the replacement, when the center no longer holds the previous units.
    Engine::Resources::UnloadUnusedAssets();
}

std::shared_ptr<IAd> AdCoreCenter::Ad(const std::string& identifier) const {
    if (!adUnits_) return nullptr;
    auto it = adUnits_->find(identifier);
    return it == adUnits_->end() ? nullptr : it->second.Ad();
}

bool AdCoreCenter::HasExpiredAds() const {
    if (!adUnits_) return false;
    for (const auto& [id, unit] : *adUnits_)
        if (unit.Ad() && unit.Ad()->IsExpired()) return true;
    return false;
}

// The session delays are tested first, so an offer they hold back does not use up the trigger
// count.
bool AdCoreCenter::NeedToDelay(const std::string& identifier, const IAd& ad) {
    if (analytics_) {
        if (analytics_->TimeSinceStartup() < static_cast<float>(ad.SessionStartDelay())) return true;
        if (analytics_->LaunchesAfterInstall() < ad.InitialSessionsCountDelay()) return true;
    }
    // A new identifier starts at 0. With a TriggerCountDelay of 2 the first two offers are held
    // and the third goes on; the count belongs to the identifier, not to the ad, and is not reset
    // when units change.
    auto& held = triggeredIdentifiers_[identifier];
    if (held < ad.TriggerCountDelay()) {
        ++held;
        return true;
    }
    return false;
}

bool AdCoreCenter::TryToShowAd(const std::string& identifier) {
    // One expired ad in any unit is enough to fetch all units anew, and this offer is given up
    // even if its own ad is still valid.
    if (HasExpiredAds()) {
        loader_->FillAdUnits();
        return false;
    }
    auto ad = Ad(identifier);
    if (!ad || !interfaceProvider_) return false;
    // The delay is asked before readiness, so an offer can count towards the trigger delay while
    // the ad is not ready.
    if (NeedToDelay(identifier, *ad) || !ad->IsReady()) return false;
    std::weak_ptr<bool> alive = alive_;
    const bool shown = interfaceProvider_->ShowAd(
        ad, [this, alive, identifier](const std::shared_ptr<IAd>& shownAd, const std::optional<AdAction>& action) {
            if (!alive.expired() && shownAd) FinishAd(identifier, *shownAd, action);
        });
    // An ad the provider declined is not reported as started.
    if (!shown) return false;
    StartAd(identifier, *ad);
    return true;
}

void AdCoreCenter::StartAd(const std::string& identifier, const IAd& ad) {
    loader_->StartAdImpression(ad);
    Metrics::Analytics::LogEvent("AdCore", "StartImpression", ImpressionParameters(identifier, ad));
}

void AdCoreCenter::FinishAd(const std::string& identifier, const IAd& ad, const std::optional<AdAction>& action) {
    loader_->FinishAdImpression(ad, action);
    auto parameters = ImpressionParameters(identifier, ad);
    parameters.emplace_back("Reason", action ? action->Id : std::string("back"));
    Metrics::Analytics::LogEvent("AdCore", "FinishImpression", parameters);
    // The link is opened last, after both reports have been handed over. Closing without an action
    // is reported as "back" and opens nothing.
    if (action && !action->TargetURL.empty()) OpenTarget(action->TargetURL);
}

void AdCoreCenter::OpenTarget(const std::string& targetUrl) {
    std::string url = targetUrl;
    std::string ownScheme;
    if (auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>()) {
        // The self scheme is replaced before the check below, so the check sees the address that
        // would really be opened.
        url = catalogue->ReplaceSelfScheme(url);
        // The separator is added because LowerScheme recognises a scheme by it.
        if (auto self = catalogue->SelfApp()) ownScheme = LowerScheme(self->Scheme + "://");
    }
    if (url.empty()) return;
    // The server's link could name any handler of the system: only this
    // app's own scheme and https go on.
    const std::string scheme = LowerScheme(url);
    // With no known own scheme, https alone passes.
    if (scheme != "https" && (ownScheme.empty() || scheme != ownScheme)) {
        Engine::Debug::LogWarning("AdCoreCenter.FinishAd: link not opened: " + Network::LogRedaction::Address(url));
        return;
    }
    if (auto* opener = OpenURLManager::Instance()) opener->OpenURL(url);
}

void AdCoreCenter::OnApplicationPause(bool paused) {
    const int64_t now = Engine::Clock::UtcNowMs();
    if (paused) {
        pauseTime_ = now;
        return;
    }
    // Exactly ten minutes is not enough; the pause must be longer. A resume with no recorded pause
    // fetches nothing.
    if (pauseTime_ && now - *pauseTime_ > RefetchAfterPauseMs) loader_->FillAdUnits();
}

} // namespace Morvane::Service::AdCore
