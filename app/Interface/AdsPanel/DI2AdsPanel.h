#pragma once
#include <memory>
#include <string>

#include "app/Interface/Navigation/INavigationPanel.h"
#include "common/IPanelState.h"
#include "common/Interface/AdsPanel.h"

namespace Morvane::Noctilo {

// The offer panel on the navigation stack: slides up from the bottom, cannot
// be minimised, ignores back and closes by going back one panel. Main thread.
class DI2AdsPanel : public Interface::AdsPanel, public Navigation::INavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/AdsPanel/AdsPanel";
    static void RegisterComponentType();
    // Opens the offer on the navigation stack; false without a stack or template.
    static bool Open(Service::Ads::InterstitialsController& controller, const std::string& adId,
                     const Service::Ads::AdUnitInfo& unit);

    DI2AdsPanel() { SupportPanelAnimation(false); }
    void Awake() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override {}
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return false; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Bottom; }
    void Close() override;

private:
    bool isMinimized_ = false;
};

// What the offer panel offers: the ad point, its unit and the controller.
class DI2AdsPanelState : public BasePanelState<DI2AdsPanel> {
public:
    DI2AdsPanelState(std::string adId, Service::Ads::AdUnitInfo unit, Service::Ads::InterstitialsController* controller)
        : AdId(std::move(adId)), AdUnitInfo(std::move(unit)), InterstitialsController(controller) {}
    std::string AdId;
    Service::Ads::AdUnitInfo AdUnitInfo;
    Service::Ads::InterstitialsController* InterstitialsController = nullptr;
};

} // namespace Morvane::Noctilo
