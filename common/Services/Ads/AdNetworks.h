#pragma once

namespace Morvane::Service::Ads {

// Starts the ad networks' SDKs once per run, after the tracking prompt, one
// initializer after the other (mobile ads, then mediation), and offers the
// mediation SDK's privacy alert. Main thread.
class AdNetworks {
public:
    // Later calls in the same run do nothing.
    static void StartAdNetworks();
    static bool HasStarted();
    // After more than two launches, while the mediation network is in the
    // rules and its alert was never shown: starts it with the alert, true.
    static bool OfferMediationPrivacyAlert(int launchesAfterInstall);
    static void ResetForTests();
};

} // namespace Morvane::Service::Ads
