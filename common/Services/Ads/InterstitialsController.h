#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Ads/AdCenter.h"
#include "common/Services/Ads/AdInfo.h"
#include "common/Services/Ads/AdUnitType.h"
#include "common/Services/Ads/IAdsInitializer.h"
#include "common/Services/Ads/InterstitialWaterfall.h"
#include "common/Utils/Event.h"

namespace Engine {
class Component;
}

namespace Morvane::Service::Ads {

class InterstitialsController;
using OpenAdPanelDelegate =
    std::function<void(InterstitialsController& controller, const std::string& adId, const AdUnitInfo& unit)>;

// Decides at the app's ad points whether a full-screen ad shows, and shows
// it: the rules become one ad info per ad point, their units are kept loaded
// through the waterfall, the pacing rules are asked at every try, and the
// first loaded unit is shown at once or offered through the ad panel. Every
// step is reported to analytics. Main thread.
class InterstitialsController {
public:
    static constexpr const char* kMediumSessionKey = "MediumSession";
    // Unit names that contain it are skipped from this Android API level on.
    static constexpr const char* kExcludedNetwork = "phonemaker";
    static constexpr int kExcludedFromApiLevel = 26;

    struct Settings {
        std::function<bool()> IsSupported = [] { return false; };
        OpenAdPanelDelegate OpenAdPanel;
        // When set, shows run as a routine on this component (engine-time waits).
        Engine::Component* Caller = nullptr;
        std::function<void()> OnBeforeAdShow;
        float TimeoutBeforeAd = 1.0f; // seconds
        std::function<void()> OnAfterAdShow;
        float TimeoutAfterAd = 0.0f; // seconds

        Settings() = default;
        explicit Settings(std::function<bool()> isSupported) : IsSupported(std::move(isSupported)) {}
        Settings(std::function<bool()> isSupported, OpenAdPanelDelegate openAdsPanel)
            : IsSupported(std::move(isSupported)), OpenAdPanel(std::move(openAdsPanel)) {}
        Settings(std::function<bool()> isSupported, std::function<void()> onBeforeAdShow, float timeoutBeforeAd,
                 Engine::Component* caller)
            : IsSupported(std::move(isSupported)), Caller(caller), OnBeforeAdShow(std::move(onBeforeAdShow)),
              TimeoutBeforeAd(timeoutBeforeAd) {}
        Settings(std::function<bool()> isSupported, std::function<void()> onBeforeAdShow, float timeoutBeforeAd,
                 std::function<void()> onAfterAdShow, float timeoutAfterAd, Engine::Component* caller)
            : IsSupported(std::move(isSupported)), Caller(caller), OnBeforeAdShow(std::move(onBeforeAdShow)),
              TimeoutBeforeAd(timeoutBeforeAd), OnAfterAdShow(std::move(onAfterAdShow)),
              TimeoutAfterAd(timeoutAfterAd) {}
    };

    // factory: the waterfall's ad maker; none makes this build's network adapters.
    explicit InterstitialsController(std::optional<Settings> settings = std::nullopt,
                                     InterstitialWaterfall::AdFactory factory = nullptr);
    ~InterstitialsController();
    InterstitialsController(const InterstitialsController&) = delete;
    InterstitialsController& operator=(const InterstitialsController&) = delete;

    bool AdSupported() const;
    // Made on first use once ads are supported; none before.
    AdCenter* GetAdCenter();
    bool AdInProgress() const { return adInProgress_.has_value(); }
    const std::optional<std::string>& AdPointInProgress() const { return adInProgress_; }
    // No ad of any ad point is loading.
    bool CanBeDestroyed() const;

    bool CanShowAd(const std::string& adId);
    void TryToShowInterstitial(const std::string& adId);
    void ShowInterstitialForced(const std::string& adId, const std::optional<AdUnitInfo>& unit);
    void RequestInterstitials();
    void RequestInterstitial(const std::string& adId);
    void RefreshInterstitials();
    void LoadInfos();
    void Destroy();

    const std::map<std::string, AdInfo>& AdInfos() const { return adInfos_; }
    InterstitialWaterfall& Waterfall() { return waterfall_; }

    Event<> OnAdOpening;
    Event<> OnAdClosed;
    // Expires with this controller: what outlives it (a panel it opened) checks before calling in.
    std::weak_ptr<const void> Alive() const { return alive_; }

private:
    void CreateAdCenter();
    void ShowNow(const std::string& adId);
    void LogAd(const std::string& action, const AdInfo& info);
    void LogWaterfall(const std::string& action, IInterstitialAd& ad, const std::string& adId, bool withIndex);
    void OnInterstitialAdOpening(IInterstitialAd& ad);
    void OnInterstitialAdClosed(IInterstitialAd& ad);
    void OnAdsInitializationComplete(IAdsInitializer& initializer, bool success, bool alertShown);

    Settings settings_;
    InterstitialWaterfall waterfall_;
    std::map<std::string, AdInfo> adInfos_;
    std::map<AdUnitType, IAdsInitializer*> initializers_;
    std::vector<std::pair<IAdsInitializer*, int>> initializerSubscriptions_;
    std::optional<std::string> adInProgress_;
    std::unique_ptr<AdCenter> adCenter_;
    int rulesSubscription_ = 0;
    int canQuitCheck_ = 0;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Ads
