/*
 * Runs a chain of asynchronous steps: update the consent information, show the form if one is
 * required, then start the SDK on the main thread. running_ covers the whole chain, so a second
 * Initialize during it does nothing. The chain ends either in Fail or in the SDK's answer, and
 * both raise InitializationComplete.
 */
#include "common/Services/Ads/MobileAdsInitializer.h"

#include "common/Analytics/CrashReportHelper.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/MobileAds.h"
#include "platform/Time/MainThread.h"

namespace Morvane::Service::Ads {
namespace {

void Note(const std::string& line, bool error = false) {
    if (error) Engine::Debug::LogError(line);
    else Engine::Debug::Log(line);
    Metrics::CrashReportHelper::Log(line);
}

} // namespace

void MobileAdsInitializer::Initialize() {
    if (initialized_ || running_) return;
    running_ = true;
    RunConsent();
}

void MobileAdsInitializer::Fail(const std::string& operation, const std::string& error) {
    Note("MobileAdsInitializer." + operation + ": " + error, true);
    // Cleared before the event, so a handler may call Initialize again to retry.
    running_ = false;
    InitializationComplete.Raise(*this, false, false);
}

void MobileAdsInitializer::RunConsent() {
    using Engine::Sdk::Ads::ConsentInformation;
    // The callbacks can outlive this object. alive_ is a member and expires with it, so each
    // callback checks the token before it touches this.
    std::weak_ptr<bool> alive = alive_;
    ConsentInformation::Update(false, [this, alive](std::optional<std::string> error) {
        if (alive.expired()) return;
        if (error) {
            Fail("ConsentUpdate", *error);
            return;
        }
        ConsentInformation::LoadAndShowConsentFormIfRequired([this, alive](std::optional<std::string> formError) {
            if (alive.expired()) return;
            // A form that ends without an error is not enough: CanRequestAds must also agree, or
            // the start fails.
            if (formError) Fail("ConsentForm", *formError);
            else if (ConsentInformation::CanRequestAds()) InitializeAds();
            else Fail("ConsentForm", "ads may not be requested");
        });
    });
}

void MobileAdsInitializer::InitializeAds() {
    std::weak_ptr<bool> alive = alive_;
    // The consent answer may come on any thread; the SDK starts on the main one.
    Engine::MainThread::Post([this, alive] {
        // Checked again because the object can go between the post and its run.
        if (alive.expired()) return;
        Note("MobileAdsInitializer.InitializeAds");
        Engine::Sdk::Ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
        Engine::Sdk::Ads::MobileAds::Initialize([this, alive] {
            if (alive.expired()) return;
            Note("MobileAdsInitializer.InitializeAds: initialized");
            // Must be set before the event: a waiting ad calls LoadAd from its handler, and LoadAd
            // would only postpone itself again if IsInitialized were still false.
            initialized_ = true;
            running_ = false;
            InitializationComplete.Raise(*this, true, false);
        });
    });
}

} // namespace Morvane::Service::Ads
