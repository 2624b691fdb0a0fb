#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Utils/Event.h"
#include "platform/Time/AsyncOperation.h"
#include "platform/Time/Delay.h"

namespace Morvane::Initializer {
class IRemoteConfig;
}

namespace Morvane::Service::Ads {

// The pacing rules of the interstitial ads, one block per ad point: whether an
// ad waits because the app was opened too recently, whether this try is
// skipped so that only a share of tries shows an ad, and the spacing wait that
// holds every ad point after a closed ad. Owns the rules value of the remote
// configuration and says when it was fetched again. Main thread.
class AdCenter {
public:
    struct AdBlock {
        std::string adId;
        float adDelayInSeconds = -1.0f;  // -1: off
        float adDelayInPercents = -1.0f; // of the average launch length; -1: off
        float adProbability = 1.0f;      // 0..1
        bool simpleIgnore = true;
        int32_t tries = 0;
        int32_t blocks = 0;
        float coef = 1.0f;
    };

    static constexpr const char* kRulesKey = "ads_config_json";
    static constexpr const char* kDelayKey = "ads_delay";
    // The longest spacing wait whose milliseconds fit a 32-bit integer.
    static constexpr int32_t kMaxAdsDelaySeconds = 2147483;

    // mediumSessionLength: the average launch length in seconds. remote: the
    // configuration the rules come from; none means the app's one, if any.
    explicit AdCenter(float mediumSessionLength, Initializer::IRemoteConfig* remote = nullptr);
    ~AdCenter();
    AdCenter(const AdCenter&) = delete;
    AdCenter& operator=(const AdCenter&) = delete;

    // The last fetched rules (a JSON array), or none.
    const std::optional<nlohmann::json>& Rules() const { return rules_; }
    // Stores them and, when they are not none, raises OnRulesUpdated.
    void SetRules(std::optional<nlohmann::json> rules);
    Event<> OnRulesUpdated;

    void LoadRules();
    bool ShouldDelayAd(const std::string& adId) const;
    bool ShouldIgnoreAd(const std::string& adId);

    bool NeedTimeDelayBtwAds() const { return needTimeDelayBtwAds_; }
    // Starts the spacing wait after a closed ad; the operation completes when
    // the ads may show again (at once when the wait is 0). Overlapping waits
    // keep one deadline, the latest.
    std::shared_ptr<Engine::AsyncOperation> StartCalcDelayBtwAds();
    int32_t AdsDelaySeconds() const { return adsDelay_; }

    void Destroy();

    const AdBlock* Block(const std::string& adId) const;
    std::size_t BlockCount() const { return blocks_.size(); }
    int32_t length() const { return length_; }

    // Rules that stand in for the configuration's (the stand-in ad networks'
    // fixture); none goes back to the configuration.
    static void SetStandInRules(std::optional<nlohmann::json> rules);

    // Uniform in [0, 1], both ends included; tests script it. None restores the engine's.
    static void SetRandomSource(std::function<float()> source);

private:
    void ReadAdsDelay();
    void EndDelayBtwAds();
    static float Draw();

    int32_t length_ = 10;
    int32_t adsDelay_ = 0; // seconds
    bool needTimeDelayBtwAds_ = false;
    double delayDeadline_ = 0.0; // real seconds since start
    Engine::Delay::Id delayWait_ = 0;
    std::vector<std::shared_ptr<Engine::AsyncOperation>> delayWaiters_;
    std::map<std::string, AdBlock> blocks_;
    float mediumSessionLength_ = 0.0f;
    std::optional<nlohmann::json> rules_;
    Initializer::IRemoteConfig* remote_ = nullptr;
    bool remoteFromLocator_ = false;
    int fetchSubscription_ = 0;
    bool destroyed_ = false;
};

} // namespace Morvane::Service::Ads
