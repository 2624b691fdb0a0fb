#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/IPanelState.h"
#include "common/Interface/EmailSubscription/EmailSubscriptionPanel.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class NavigationBar;
}

namespace Morvane::Noctilo {

class DI2EmailSubscriptionView;

// The newsletter panel on the navigation stack: a bar with the back button and
// the title, and the sign-up form below. Slides up from the bottom, cannot be
// minimised; back and the bar's button close it by going back one panel.
// Main thread.
class DI2EmailSubscriptionPanel : public EmailSubscription::EmailSubscriptionPanel,
                                  public Navigation::INavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/EmailSubscription/EmailSubscriptionPanel";
    Engine::Ref<Interface::NavigationBar> _bar;

    DI2EmailSubscriptionPanel() { SupportPanelAnimation(false); }
    static void RegisterComponentType();
    // Opens the panel with the service states; false without a stack.
    static bool Open(Service::Core::IServiceStates* states);

    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override { OnCloseButtonClick(); }
    void OnCloseButtonClick();
    void Close() override;
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return false; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Bottom; }
    DI2EmailSubscriptionView* View() const;

private:
    bool isMinimized_ = false;
};

// What opens the newsletter panel: the identity and server states for the form.
class EmailSubscriptionPanelState : public BasePanelState<DI2EmailSubscriptionPanel> {
public:
    explicit EmailSubscriptionPanelState(Service::Core::IServiceStates* states) : ServiceStates(states) {}
    Service::Core::IServiceStates* ServiceStates = nullptr;
};

} // namespace Morvane::Noctilo
