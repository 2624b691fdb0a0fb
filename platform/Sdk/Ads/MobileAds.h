#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Sdk::Ads {

// The stand-in mobile-ads SDK (with its ad-manager requests). Answers follow
// the unit's script (StandIn); once told to, it raises its ad events on the
// main thread whatever thread the script names. Main thread.
class MobileAds {
public:
    // Completes in a later frame.
    static void Initialize(std::function<void()> completion);
    static bool IsInitialized();
    static void SetRaiseAdEventsOnMainThread(bool value);
    static bool RaiseAdEventsOnMainThread();
    static void ResetForTests();
};

// One loaded interstitial of the mobile-ads SDK.
class MobileAdsInterstitial : public std::enable_shared_from_this<MobileAdsInterstitial> {
public:
    struct Error {
        int code = 0;
        std::string message;
    };
    using LoadCompletion = std::function<void(std::shared_ptr<MobileAdsInterstitial> ad, std::optional<Error> error)>;

    // adManager: an ad-manager request instead of a default one.
    static void Load(const std::string& unitId, bool adManager, LoadCompletion completion);

    const std::string& unitId() const { return unitId_; }
    void Show();
    void Destroy();
    bool destroyed() const { return destroyed_; }

    std::function<void()> OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
    std::function<void(const std::string&)> OnAdFullScreenContentFailed;

    explicit MobileAdsInterstitial(std::string unitId) : unitId_(std::move(unitId)) {}

private:
    std::string unitId_;
    bool destroyed_ = false;
};

// The user-consent service of the mobile-ads SDK, scripted by tests.
class ConsentInformation {
public:
    enum class Outcome { Allowed, UpdateError, FormError, NotAllowed };
    static void SetOutcome(Outcome outcome);
    using Completion = std::function<void(std::optional<std::string> error)>;
    static void Update(bool tagForUnderAgeOfConsent, Completion completion);
    static void LoadAndShowConsentFormIfRequired(Completion completion);
    static bool CanRequestAds();
    static void ResetForTests();
};

} // namespace Engine::Sdk::Ads
