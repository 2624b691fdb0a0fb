#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine::Sdk::Ads {

// One interstitial of the stand-in audience network: made per unit id, loads
// once, valid after it loaded until it is shown or disposed. Callbacks run on
// the thread its unit's script names. Main thread.
class AudienceInterstitial : public std::enable_shared_from_this<AudienceInterstitial> {
public:
    explicit AudienceInterstitial(std::string unitId);
    const std::string& unitId() const { return unitId_; }
    void LoadAd();
    bool IsValid() const { return valid_ && !disposed_; }
    void Show();
    void Dispose();

    std::function<void()> InterstitialAdDidLoad, InterstitialAdDidClick, InterstitialAdDidClose,
        InterstitialAdActivityDestroyed;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;

private:
    std::string unitId_;
    bool valid_ = false;
    bool disposed_ = false;
};

} // namespace Engine::Sdk::Ads
