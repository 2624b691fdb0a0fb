/*
 * Simulates initialization, interstitials and user consent over one shared state. A load yields a
 * new ad object or an error through its completion; the ad then reports its own display through
 * its callbacks. The main-thread setting overrules the thread in the unit's script, for load
 * answers as well as display events. Consent answers come from a preset outcome through posted
 * tasks.
 */
#include "platform/Sdk/Ads/MobileAds.h"

#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Time/MainThread.h"

namespace Engine::Sdk::Ads {
namespace {

constexpr const char* kSdk = "mobileAds";

struct State {
    bool initialized = false;
    bool mainThreadEvents = false;
    ConsentInformation::Outcome consent = ConsentInformation::Outcome::Allowed;
    bool consentUpdated = false;
};
State& S() {
    static State s;
    return s;
}

// The script of a unit, with its thread overruled by the main-thread setting.
UnitScript ScriptOf(const std::string& unitId) {
    UnitScript script = StandIn::ScriptFor(unitId);
    if (S().mainThreadEvents) script.sdkThread = false;
    return script;
}

} // namespace

void MobileAds::Initialize(std::function<void()> completion) {
    StandIn::Record(kSdk, "initialize");
    MainThread::Post([completion = std::move(completion)] {
        S().initialized = true;
        if (completion) completion();
    });
}

bool MobileAds::IsInitialized() { return S().initialized; }
void MobileAds::SetRaiseAdEventsOnMainThread(bool value) {
    S().mainThreadEvents = value;
    StandIn::Record(kSdk, "raiseAdEventsOnMainThread", {{"value", value}});
}
bool MobileAds::RaiseAdEventsOnMainThread() { return S().mainThreadEvents; }
// Resets the consent outcome and its update flag too, since they live in the same state.
void MobileAds::ResetForTests() { S() = State{}; }

void MobileAdsInterstitial::Load(const std::string& unitId, bool adManager, LoadCompletion completion) {
    StandIn::Record(kSdk, "load", {{"unitId", unitId}, {"request", adManager ? "adManager" : "default"}});
    // The script and the thread setting are fixed here; changing either later does not affect a
    // load already under way.
    const UnitScript script = ScriptOf(unitId);
    StandIn::Answer(script, [unitId, script, completion = std::move(completion)] {
        if (script.answer == UnitScript::Answer::Fill) {
            StandIn::Record(kSdk, "loaded", {{"unitId", unitId}});
            // The completion gets an ad or an error, never both. It is called unchecked, unlike
            // the one in Initialize, so it must not be empty.
            completion(std::make_shared<MobileAdsInterstitial>(unitId), std::nullopt);
        } else {
            // The script's code belongs to a no-fill: with code 3, NoFill reports 3, while Error
            // reports 0 with the same message.
            const int code = script.answer == UnitScript::Answer::NoFill ? script.code : 0;
            StandIn::Record(kSdk, "loadFailed", {{"unitId", unitId}, {"code", code}});
            completion(nullptr, Error{code, script.message});
        }
    });
}

void MobileAdsInterstitial::Show() {
    if (destroyed_) return;
    // An ad its owner dropped while on screen tells no one.
    std::weak_ptr<MobileAdsInterstitial> weak = weak_from_this();
    ShowCallbacks callbacks;
    callbacks.opened = [weak] {
        if (auto self = weak.lock(); self && self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
    };
    callbacks.closed = [weak] {
        if (auto self = weak.lock(); self && self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
    };
    callbacks.displayFailed = [weak](const std::string& message) {
        if (auto self = weak.lock(); self && self->OnAdFullScreenContentFailed)
            self->OnAdFullScreenContentFailed(message);
    };
    // StandIn keeps this setting with the shown ad, so its later click and close follow the value
    // from the time of the show.
    StandIn::Show(kSdk, unitId_, std::move(callbacks), S().mainThreadEvents);
}

void MobileAdsInterstitial::Destroy() {
    destroyed_ = true;
    StandIn::Record(kSdk, "destroy", {{"unitId", unitId_}});
}

void ConsentInformation::SetOutcome(Outcome outcome) { S().consent = outcome; }

void ConsentInformation::Update(bool tagForUnderAgeOfConsent, Completion completion) {
    StandIn::Record(kSdk, "consentUpdate", {{"underAge", tagForUnderAgeOfConsent}});
    MainThread::Post([completion = std::move(completion)] {
        // Set even when the update reports an error; CanRequestAds still refuses then, because the
        // outcome is not Allowed.
        S().consentUpdated = true;
        if (S().consent == Outcome::UpdateError) completion("Consent information could not be updated");
        else completion(std::nullopt);
    });
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Completion completion) {
    StandIn::Record(kSdk, "consentForm");
    MainThread::Post([completion = std::move(completion)] {
        if (S().consent == Outcome::FormError) completion("The consent form could not be shown");
        else completion(std::nullopt);
    });
}

// Outcome Allowed gives false until an Update has completed, then true. FormError, UpdateError and
// NotAllowed give false throughout.
bool ConsentInformation::CanRequestAds() { return S().consentUpdated && S().consent == Outcome::Allowed; }
void ConsentInformation::ResetForTests() {
    // Clears the consent fields alone; the initialization and main-thread settings survive, unlike
    // in MobileAds::ResetForTests.
    S().consent = Outcome::Allowed;
    S().consentUpdated = false;
}

} // namespace Engine::Sdk::Ads
