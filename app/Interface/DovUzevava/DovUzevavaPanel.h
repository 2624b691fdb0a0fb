#pragma once
#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "platform/Scene/Ref.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <memory>

namespace Morvane::Interface {
class NavigationBar;
}
namespace Morvane::Sky {
class ITimeProvider;
}

namespace Morvane::Noctilo {

class DatePicker;
class DovUzevavaPanel;
class DovUzevavaView;

// The night's screen on the navigation stack; made without a time, it holds
// the sky clock's mode and date of the moment it was asked for.
class DovUzevavaPanelState : public Navigation::ViewPanelState<DovUzevavaPanel> {};

// One local day's notable events as a picture grid with the selected one's
// details below a bar with the back button and a date picker. Main thread only.
class DovUzevavaPanel : public Navigation::NavigationPanel {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using BeforeSelect = std::function<void(std::function<void()> done)>;
    static constexpr const char* kTemplatePath = "Templates/Interface/DovUzevava/DovUzevavaPanel";

    // Shows an event's first object in the sky after `before` has run; none: nothing happens.
    static std::function<void(const CalendarEvent&, BeforeSelect before)>& SelectEvent();

    DovUzevavaPanel() {
        animationType = Navigation::AnimationType::Bottom;
        canBeMinimized = true;
    }
    // Pushes a new state at the sky clock's time; false without a stack or template.
    static bool Open();
    static void RegisterComponentType();

    void Awake() override;
    void OnDestroy() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void SetPanelJd(double jdUtc);
    void WillOpen() override;
    void DidOpen() override;
    void DidClose() override;
    void OnBackButtonPressed() override;
    void ClosePanel();
    void UpdateAppearanceProgress(float progress) override;
    void OnSkyButtonClicked(const CalendarEvent& event);

    DovUzevavaView* View() const { return dovUzevava.get(); }
    DatePicker* Picker() const { return dayPicker.get(); }
    double PanelJd() const { return _jd; }

private:
    void EnableDovUzevava();
    void UpdateDovUzevavaVisibility();
    void OnDateChanged(double jdUtc, bool now);

    Sky::ITimeProvider* _timeProvider = nullptr;
    Engine::Ref<Interface::NavigationBar> dovUzevavaBar;
    Engine::Ref<DovUzevavaView> dovUzevava;
    Engine::Ref<DatePicker> dayPicker;
    bool _showDovUzevavaControl = false;
    double _jd = 0;
    std::shared_ptr<DovUzevavaPanelState> _state;
    int eventsSubscription_ = -1, skySubscription_ = -1, dateSubscription_ = -1;
};

} // namespace Morvane::Noctilo
