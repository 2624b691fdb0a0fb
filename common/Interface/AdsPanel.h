#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Panel.h"
#include "common/Services/Ads/AdUnitInfo.h"

namespace Morvane::Service::Ads {
class InterstitialsController;
}

namespace Morvane::Interface {

class Button;
class SpriteText;

// The watch-an-ad offer: a countdown and a button that shows the ad of exactly
// the offered unit, without pacing. When the countdown ends the panel closes
// with no ad; after a press it closes with the ad's close, or by itself when
// the ad has not opened within kOpenTimeoutSeconds, so a display that never
// comes cannot trap the user (the panel ignores back). Main thread.
class AdsPanel : public Panel {
public:
    static constexpr float kDefaultShowTime = 30.0f;    // seconds
    static constexpr float kOpenTimeoutSeconds = 10.0f; // from the press to the ad's opening
    static constexpr const char* kShowTimeKey = "ads_panel_show_time";

    SpriteText* _caption = nullptr;
    Button* _showAdButton = nullptr;

    // Seconds, shared by every panel; replaced by the configuration's value when above 0.
    static float ShowTime();
    static void ResetShowTimeForTests();

    void Init(const std::string& adId, const Service::Ads::AdUnitInfo& unit,
              Service::Ads::InterstitialsController* controller);
    void WillOpen() override;
    void Update() override;
    void OnBackButtonPressed() override {}
    void OnDestroy() override;

    float TimeRemaining() const { return timeRemaining_; }
    bool IsPressed() const { return isPressed_; }
    // The button's action (its click calls it).
    void OnShowAdPressed();

    // Whole seconds as the caption shows them: nearest, halves to even.
    static int DisplaySeconds(float seconds);

private:
    void FirstOpen();
    void UpdateParameters();
    void SetCaption(const std::string& text);
    void OnAdClosed();
    void Unsubscribe();

    std::string adId_;
    std::optional<Service::Ads::AdUnitInfo> unit_;
    // Held weakly: the panel may outlive the controller that opened it.
    Service::Ads::InterstitialsController* controller_ = nullptr;
    std::weak_ptr<const void> controllerAlive_;
    Service::Ads::InterstitialsController* Controller() const {
        return controllerAlive_.expired() ? nullptr : controller_;
    }
    float timeRemaining_ = 0.0f;
    float sincePress_ = 0.0f;
    bool isPressed_ = false;
    bool isInit_ = false;
    bool adOpened_ = false;
    int closedSubscription_ = 0;
    int openingSubscription_ = 0;
    int fetchSubscription_ = 0;
};

} // namespace Morvane::Interface
