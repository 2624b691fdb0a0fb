/*
 * Turns the ad center's rules into ad points, keeps their units loaded and decides at each try
 * whether an ad shows. LoadInfos parses the rules and, when they changed, rebuilds the waterfall's
 * pool; TryToShowInterstitial asks CanShowAd and then shows through a routine, the ad panel or
 * directly. The ad point in progress is set just before the waterfall shows, because the
 * waterfall's events carry only the ad and the handlers read the point from there. A close
 * requests the point's units again and starts the delay before the next ad. Destroy undoes the
 * subscriptions and expires the token that pending routines check.
 */
#include "common/Services/Ads/InterstitialsController.h"

#include <cctype>
#include <stdexcept>

#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/AndroidPermissions.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"
#include "platform/Time/Time.h"

namespace Morvane::Service::Ads {
namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The analytics columns in their order; empty values are not sent.
Metrics::AnalyticsParameters Parameters(const std::string& id, const std::string& additionalId, const std::string& type,
                                        const std::string& url, const std::string& reason) {
    Metrics::AnalyticsParameters out;
    // LogAd for a point "start", for example, sends just AdditionalId=start and Reason=AdInfo,
    // since its other three values are empty.
    auto add = [&out](const char* key, const std::string& value) {
        if (!value.empty()) out.emplace_back(key, value);
    };
    add("Id", id);
    add("AdditionalId", additionalId);
    add("Type", type);
    add("URL", url);
    add("Reason", reason);
    return out;
}

} // namespace

InterstitialsController::InterstitialsController(std::optional<Settings> settings,
                                                 InterstitialWaterfall::AdFactory factory)
    : settings_(settings ? std::move(*settings) : Settings()), waterfall_(std::move(factory)) {
    auto enter = [this](IAdsInitializer* initializer, std::initializer_list<AdUnitType> types) {
        // An initializer that is not registered is passed over; its ad types then have no entry in
        // the map, and LoadInfos has nothing to mark as available for them.
        if (!initializer) return;
        int id = initializer->InitializationComplete.Subscribe(
            [this](IAdsInitializer& i, bool success, bool alert) { OnAdsInitializationComplete(i, success, alert); });
        // The id is kept with its initializer because Destroy needs both to unsubscribe; the
        // initializer is not owned here.
        initializerSubscriptions_.emplace_back(initializer, id);
        for (auto type : types) initializers_[type] = initializer;
    };
    enter(ServiceInitializer::Instance<MobileAdsInitializer>(), {AdUnitType::ADMANAGER, AdUnitType::MOBILEADS});
    enter(ServiceInitializer::Instance<MediationAdsInitializer>(), {AdUnitType::MEDIATION});

    Metrics::CrashReportHelper::SetCustomKey("AdSupported", AdSupported() ? "true" : "false");

    waterfall_.OnAdCreationError.Subscribe([](const std::string& adId, const AdUnitInfo& unit) {
        Metrics::Analytics::LogEvent("AdsWaterfall", "Error",
                                     Parameters(unit.Id, adId, AdUnitTypeName(unit.Type), "", ""));
    });
    waterfall_.OnAdFailedToLoad.Subscribe([](IInterstitialAd& ad, const std::string& reason, const std::string&) {
        Metrics::Analytics::LogEvent("AdsWaterfall", "FailedToLoad",
                                     Parameters(ad.UnitInfo().Id, "", AdUnitTypeName(ad.UnitInfo().Type), "", reason));
    });
    waterfall_.OnAdLoaded.Subscribe([](IInterstitialAd& ad) {
        Metrics::Analytics::LogEvent("AdsWaterfall", "Loaded",
                                     Parameters(ad.UnitInfo().Id, "", AdUnitTypeName(ad.UnitInfo().Type), "", ""));
    });
    waterfall_.OnAdOpening.Subscribe([this](IInterstitialAd& ad) { OnInterstitialAdOpening(ad); });
    waterfall_.OnAdClosed.Subscribe([this](IInterstitialAd& ad) { OnInterstitialAdClosed(ad); });
    waterfall_.OnShowAd.Subscribe(
        [this](IInterstitialAd& ad) { LogWaterfall("Show", ad, adInProgress_.value_or(""), true); });

    // Has to come last: it reads the rules and may start loads at once, which need the initializer
    // map and the waterfall subscriptions above.
    if (AdSupported()) CreateAdCenter();
}

InterstitialsController::~InterstitialsController() { Destroy(); }

// Asked anew on each call, so support may begin after construction; an empty function counts as
// unsupported.
bool InterstitialsController::AdSupported() const { return settings_.IsSupported && settings_.IsSupported(); }

AdCenter* InterstitialsController::GetAdCenter() {
    // Catches up when support began after the constructor ran. After Destroy no new center is
    // made, as nothing would release its subscriptions.
    if (!adCenter_ && !destroyed_ && AdSupported()) CreateAdCenter();
    return adCenter_.get();
}

void InterstitialsController::CreateAdCenter() {
    // Must be assigned before LoadInfos, which returns at once without a center. The stored value
    // is the running average that Destroy writes, 60 on a first run.
    adCenter_ = std::make_unique<AdCenter>(PlayerPrefsEx::GetFloat(kMediumSessionKey, 60.0f));
    LoadInfos();
    // The direct call above takes rules that are already there; this subscription takes the later
    // ones.
    rulesSubscription_ = adCenter_->OnRulesUpdated.Subscribe([this] { LoadInfos(); });
    canQuitCheck_ = ApplicationExtensions::AddCanQuitCheck([this] { return CanBeDestroyed(); });
}

bool InterstitialsController::CanBeDestroyed() const {
    // Judged by IsPerforming alone: a unit that is merely loaded or requested does not by itself
    // hold up quitting.
    for (const auto& [id, info] : adInfos_)
        if (waterfall_.IsAdPerforming(info)) return false;
    return true;
}

void InterstitialsController::LoadInfos() {
    // Without a list of rules the current ad points stay as they are, and no error event is sent.
    if (!adCenter_ || !adCenter_->Rules() || !adCenter_->Rules()->is_array()) return;
    std::map<std::string, AdInfo> result;
    // Holds only the latest problem for the analytics event; the ones that merely skip a rule or
    // unit go to the log.
    std::string error;
    // Asked of the platform once, and only when a unit's name needs it.
    std::optional<std::optional<int>> apiLevel;
    try {
        for (const auto& rule : *adCenter_->Rules()) {
            // Two grades of bad input: a wrong shape throws and ends the reading, while a missing
            // tag skips just its rule or unit. Points read before a throw stay in the result and
            // are still applied below.
            if (!rule.is_object()) throw std::runtime_error("a rule is not an object");
            auto idIt = rule.find("adID");
            if (idIt == rule.end()) {
                Engine::Debug::LogError("No Ad ID set");
                continue;
            }
            // An id that is not a text becomes none. Its units are still read, and the whole point
            // is dropped after them with "No Ad ID".
            const std::optional<std::string> adId =
                idIt->is_string() ? std::optional<std::string>(idIt->get<std::string>()) : std::nullopt;
            auto unitsIt = rule.find("adUnits");
            if (unitsIt == rule.end()) {
                Engine::Debug::LogError("Ad " + adId.value_or("") + " has no adUnits tag");
                continue;
            }
            if (!unitsIt->is_array())
                throw std::runtime_error("\"adUnits\" of " + adId.value_or("") + " is not a list");
            std::vector<AdUnit> units;
            for (const auto& u : *unitsIt) {
                if (!u.is_object()) continue;
                auto typeIt = u.find("type");
                if (typeIt == u.end() || typeIt->is_null()) {
                    Engine::Debug::LogError(adId.value_or("") + ": ad unit has no type");
                    continue;
                }
                if (!typeIt->is_string()) throw std::runtime_error("an ad unit's type is not a text");
                const auto typeText = typeIt->get<std::string>();
                const auto type = ParseAdUnitType(typeText);
                if (!type) {
                    Engine::Debug::LogError("Unknown ad type: " + typeText);
                    continue;
                }
                // Done as soon as the type is known, so a unit dropped further down for its
                // missing value or its name still marks its network as available.
                if (auto init = initializers_.find(*type); init != initializers_.end()) init->second->SetAvailable();
                auto valueIt = u.find("value");
                if (valueIt == u.end()) {
                    Engine::Debug::LogError(adId.value_or("") + ": ad unit has no id");
                    continue;
                }
                AdUnit unit;
                unit.UnitInfo = {valueIt->is_string() ? valueIt->get<std::string>() : std::string(), *type};
                auto nameIt = u.find("unitID");
                if (nameIt != u.end() && nameIt->is_string()) unit.Name = nameIt->get<std::string>();
                auto panelIt = u.find("usePanel");
                // Only a JSON boolean true counts; the text "true" or the number 1 leaves the
                // panel off.
                unit.UsePanel = panelIt != u.end() && panelIt->is_boolean() && panelIt->get<bool>();
                if (Lower(unit.Name).find(kExcludedNetwork) != std::string::npos) {
                    // The outer optional says whether the platform was asked, the inner one
                    // whether it gave a level. Without a level the unit is kept; with the limit of
                    // 26, level 25 keeps it and level 26 skips it.
                    if (!apiLevel) apiLevel = Device::GetAndroidSDKInt();
                    if (*apiLevel && **apiLevel >= kExcludedFromApiLevel) {
                        Engine::Debug::LogWarning("InterstitialsController.LoadInfos: unit " + unit.Name +
                                                  " is skipped on this Android version");
                        continue;
                    }
                }
                units.push_back(std::move(unit));
            }
            if (!adId || adId->empty()) {
                error = "No Ad ID";
                continue;
            }
            // Checked by hand because emplace would silently keep the first entry. For ids a, b,
            // a, c the reading ends at the second a, leaving a and b.
            if (result.count(*adId))
                throw std::runtime_error("An item with the same key has already been added. Key: " + *adId);
            result.emplace(*adId, AdInfo{*adId, std::move(units)});
        }
    } catch (const std::exception& e) {
        error = std::string("Exception: ") + e.what();
        Engine::Debug::LogError(e.what());
    }
    if (!error.empty() || result.empty())
        Metrics::Analytics::LogEvent("Ad", "Error", {{"Info", error.empty() ? std::string("No infos") : error}});

    // Only the new points are looked up among the old ones. With a and b stored, rules holding the
    // same a alone change nothing and b stays; if a differs, the new map replaces the old one and
    // b goes. An empty result changes nothing either, so unusable rules leave the earlier points
    // in place.
    bool changed = false;
    for (const auto& [id, info] : result) {
        auto current = adInfos_.find(id);
        if (current == adInfos_.end() || !(current->second == info)) changed = true;
    }
    if (!changed) {
        // An ad point that only vanished from the rules stays: by design.
        Engine::Debug::Log("Ads: Interstital controller [Same AdInfos were found]");
        return;
    }
    // Replaced before the refresh, which reads its ids and units from this map.
    adInfos_ = std::move(result);
    RefreshInterstitials();
}

void InterstitialsController::RefreshInterstitials() {
    // Ads of all points go, also loaded ones of points that did not change, so every unit has to
    // load again.
    waterfall_.Clear();
    RequestInterstitials();
}

void InterstitialsController::RequestInterstitials() {
    // The ids are copied first because a request can raise events whose listeners replace the map
    // during the loop. An id gone by then is simply not found by RequestInterstitial.
    std::vector<std::string> ids;
    for (const auto& [id, info] : adInfos_) ids.push_back(id);
    for (const auto& id : ids) RequestInterstitial(id);
}

void InterstitialsController::RequestInterstitial(const std::string& adId) {
    auto it = adInfos_.find(adId);
    if (it == adInfos_.end()) return;
    const AdInfo info = it->second; // the events below may replace the infos
    // The order matters: missing ads are made first, then Refresh clears the flag of shown or
    // failed ads, and LoadAd takes only unflagged ads that are neither loaded nor requested.
    // Repeating a request therefore starts no second load for a pending ad.
    waterfall_.CreateAds(info);
    waterfall_.Refresh(info);
    waterfall_.LoadAd(info);
}

void InterstitialsController::LogAd(const std::string& action, const AdInfo& info) {
    Metrics::Analytics::LogEvent("Ad", action, Parameters("", info.AdID, "", "", "AdInfo"));
}

// More than a query: it logs the try and its outcome, and when nothing is loaded it requests the
// point's units for a later try. Calls made during the delay between ads, or for an unknown point,
// return before anything is logged.
bool InterstitialsController::CanShowAd(const std::string& adId) {
    const AdInfo* info = nullptr;
    try {
        // GetAdCenter may create the center here and so fill the ad points, which is why it comes
        // before the lookup.
        if (!AdSupported() || !GetAdCenter() || adCenter_->NeedTimeDelayBtwAds()) return false;
        auto it = adInfos_.find(adId);
        if (it == adInfos_.end()) return false;
        info = &it->second;
    } catch (const std::exception& e) {
        const std::string message =
            std::string("InterstitialsController.CanShowAd: can't show ad by adID: ") + e.what();
        Engine::Debug::LogError(message);
        Metrics::CrashReportHelper::LogException("InterstitialsController", message);
        return false;
    }
    try {
        // Copied because the pointer leads into the map, which a reload of the rules would
        // replace.
        const AdInfo current = *info;
        LogAd("Try", current);
        if (adCenter_->ShouldDelayAd(adId)) {
            LogAd("Delay", current);
            return false;
        }
        if (adCenter_->ShouldIgnoreAd(adId)) {
            LogAd("Ignore", current);
            return false;
        }
        if (waterfall_.IsAdLoaded(current)) return true;
        LogAd("NotLoaded", current);
        // The answer stays false even if this load succeeds quickly; the loaded ad serves the next
        // try.
        RequestInterstitial(adId);
        return false;
    } catch (const std::exception& e) {
        const std::string message =
            std::string("InterstitialsController.CanShowAd: can't show ad by adInfo: ") + e.what();
        Engine::Debug::LogError(message);
        Metrics::CrashReportHelper::LogException("InterstitialsController", message);
        return false;
    }
}

namespace {

// The routine below builds its callbacks here, outside its body: with a
// capturing lambda written in the body, gcc 12 freed the captured flag while
// the routine still held it (found by the address sanitizer).
std::function<void()> Raise(std::shared_ptr<bool> flag) {
    // The flag is shared, so the handler can still set it safely when the routine has already let
    // go of its own reference.
    return [flag = std::move(flag)] { *flag = true; };
}

std::function<bool()> RaisedOrGone(std::shared_ptr<bool> flag, std::weak_ptr<bool> alive) {
    // The second condition ends the wait when the controller is gone, since no close can arrive
    // from it any more.
    return [flag = std::move(flag), alive = std::move(alive)] { return *flag || alive.expired(); };
}

// Waits before the show and until the ad closed, in engine time, on the caller.
Engine::Routine ShowRoutine(std::weak_ptr<bool> alive, InterstitialsController* controller,
                            InterstitialsController::Settings settings, std::function<void()> show) {
    // The parameters are taken by value and live in the coroutine's frame, so the settings and the
    // show callback outlast the caller. The controller is a raw pointer and may be used after a
    // wait only once the token has been checked.
    if (settings.OnBeforeAdShow) settings.OnBeforeAdShow();
    co_await Engine::WaitForSeconds(settings.TimeoutBeforeAd);
    if (alive.expired()) co_return;
    auto closed = std::make_shared<bool>(false);
    // Subscribed before the show because a close can be raised from inside it, as for an ad that
    // fails to display; a later subscription would miss it and wait on.
    const int subscription = controller->OnAdClosed.Subscribe(Raise(closed));
    show();
    co_await Engine::WaitUntil(RaisedOrGone(closed, alive));
    // Expired means the controller's event may no longer exist, so there is nothing to unsubscribe
    // from and OnAfterAdShow is not called.
    if (alive.expired()) co_return;
    controller->OnAdClosed.Unsubscribe(subscription);
    if (settings.OnAfterAdShow) settings.OnAfterAdShow();
    co_await Engine::WaitForSeconds(settings.TimeoutAfterAd);
}

} // namespace

void InterstitialsController::ShowNow(const std::string& adId) {
    // Looked up again because the routine calls this after a wait, in which new rules may have
    // removed the point.
    auto it = adInfos_.find(adId);
    if (it == adInfos_.end()) return;
    // Set before the show, as the waterfall raises OnShowAd inside it and the handler reads the
    // point from here.
    adInProgress_ = adId;
    const AdInfo info = it->second;
    waterfall_.Show(info);
}

void InterstitialsController::TryToShowInterstitial(const std::string& adId) {
    if (!CanShowAd(adId)) return;
    const AdInfo info = adInfos_.at(adId);
    LogAd("Show", info);
    // The routine takes precedence: with a Caller set, the ad panel is not consulted.
    if (settings_.Caller) {
        std::weak_ptr<bool> alive = alive_;
        settings_.Caller->StartRoutine(ShowRoutine(alive, this, settings_, [this, alive, adId] {
            if (!alive.expired()) ShowNow(adId);
        }));
        return;
    }
    if (settings_.OpenAdPanel) {
        // Walks the units in the same order as the waterfall's Show, so the panel setting read
        // here belongs to the unit that would be shown next.
        auto first = waterfall_.FirstAdUnitInfo(info);
        if (first) {
            const int index = info.GetAdUnitIndex(*first);
            if (index >= 0 && info.AdUnits[static_cast<size_t>(index)].UsePanel) {
                // Nothing is showing yet: the panel gets the point and the unit, the same two
                // values ShowInterstitialForced takes to start the show.
                adInProgress_.reset();
                settings_.OpenAdPanel(*this, adId, *first);
                return;
            }
        }
    }
    ShowNow(adId);
}

// Shows one given unit without asking CanShowAd, so neither the delay between ads nor the ignore
// rules apply. A unit that does not belong to the point is refused.
void InterstitialsController::ShowInterstitialForced(const std::string& adId, const std::optional<AdUnitInfo>& unit) {
    auto it = adInfos_.find(adId);
    if (it == adInfos_.end() || !unit) return;
    const AdInfo info = it->second;
    const int index = info.GetAdUnitIndex(*unit);
    if (index < 0) {
        Engine::Debug::LogError("InterstitialsController: unknown ad info or ad unit passed!");
        return;
    }
    const AdUnit& found = info.AdUnits[static_cast<size_t>(index)];
    Metrics::Analytics::LogEvent(
        "Ad", "Show", Parameters(found.UnitInfo.Id, adId, AdUnitTypeName(found.UnitInfo.Type), "", "AdUnit"));
    adInProgress_ = adId;
    waterfall_.Show(found.UnitInfo);
}

void InterstitialsController::LogWaterfall(const std::string& action, IInterstitialAd& ad, const std::string& adId,
                                           bool withIndex) {
    // An empty id, passed when no point is in progress, finds nothing and logs nothing, because
    // LoadInfos never stores a point under an empty id.
    auto it = adInfos_.find(adId);
    if (it == adInfos_.end()) return;
    const int index = it->second.GetAdUnitIndex(ad.UnitInfo());
    if (index < 0) return;
    // The unit's position within its point travels in the URL column, "0" for the first unit.
    Metrics::Analytics::LogEvent("AdsWaterfall", action,
                                 Parameters(ad.UnitInfo().Id, adId, AdUnitTypeName(ad.UnitInfo().Type),
                                            withIndex ? std::to_string(index) : "", ""));
}

void InterstitialsController::OnInterstitialAdOpening(IInterstitialAd& ad) {
    Metrics::CrashReportHelper::Log("InterstitialsController.AdOpening: Type: " + ad.ClassName());
    LogWaterfall("Open", ad, adInProgress_.value_or(""), true);
    OnAdOpening.Raise();
}

void InterstitialsController::OnInterstitialAdClosed(IInterstitialAd& ad) {
    try {
        Metrics::CrashReportHelper::Log("InterstitialsController.AdClosed: Type: " + ad.ClassName());
        // Copied out because the point is reset below, before the listeners run.
        const std::string adId = adInProgress_.value_or("");
        LogWaterfall("Close", ad, adId, true);
        // An ad closed after its Show returned is already flagged for refresh, so this request
        // renews it and loads it again.
        RequestInterstitial(adId);
        // Reset before the event, so that listeners see no ad in progress and may start another
        // one.
        adInProgress_.reset();
        OnAdClosed.Raise();
        if (adCenter_) adCenter_->StartCalcDelayBtwAds();
    } catch (const std::exception& e) {
        const std::string message =
            std::string("InterstitialsController.OnInterstitialAdClosed: error when trying to close ad: ") + e.what();
        Engine::Debug::LogError(message);
        Metrics::CrashReportHelper::LogException("InterstitialsController", message);
    }
}

void InterstitialsController::OnAdsInitializationComplete(IAdsInitializer& initializer, bool success, bool alertShown) {
    Metrics::Analytics::LogEvent("AdsInitializer", "Initialization",
                                 {{"Source", initializer.ClassName()},
                                  {"Info", alertShown ? "Alert" : "None"},
                                  {"Status", success ? "Success" : "Fail"}});
}

void InterstitialsController::Destroy() {
    // The destructor calls this too, so after an explicit call the second run must do nothing, or
    // the session would be averaged in twice.
    if (destroyed_) return;
    destroyed_ = true;
    const float stored = PlayerPrefsEx::GetFloat(kMediumSessionKey, 60.0f);
    // A running average in which this run weighs one sixth: with 60 stored and a run of 120
    // seconds, (60 * 5 + 120) / 6 gives 70.
    PlayerPrefsEx::SetFloat(kMediumSessionKey, (stored * 5.0f + Engine::Time::realtimeSinceStartup()) / 6.0f);
    Engine::Debug::Log("Ads: Destroy controller");
    for (auto& [initializer, id] : initializerSubscriptions_) {
        // Only those the registry still holds: at the end of the run they may have gone first.
        const bool held = initializer == ServiceInitializer::Instance<MobileAdsInitializer>() ||
                          initializer == ServiceInitializer::Instance<MediationAdsInitializer>();
        if (held) initializer->InitializationComplete.Unsubscribe(id);
    }
    initializerSubscriptions_.clear();
    if (adCenter_) {
        // Unsubscribed before the center's own teardown, so a late rules update cannot load ads
        // again.
        adCenter_->OnRulesUpdated.Unsubscribe(rulesSubscription_);
        adCenter_->Destroy();
    }
    // Drops the forwarding subscriptions before destroying the ads, so their teardown does not
    // reach the close handler and request new loads.
    waterfall_.Clear();
    if (canQuitCheck_) ApplicationExtensions::RemoveCanQuitCheck(canQuitCheck_);
    canQuitCheck_ = 0;
    // Expires the token: a routine still waiting ends at its next check without touching this
    // controller, and a panel can tell through Alive that it must not call in.
    alive_.reset();
}

} // namespace Morvane::Service::Ads
