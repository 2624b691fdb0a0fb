#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class Control;
class NavigationBar;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ITimeProvider;
class SkyObject;
class TimeManager;
class TimeProvider;
} // namespace Morvane::Sky
namespace Morvane::Noctilo {
class DatePicker;
}
namespace Morvane::Noctilo::Navigation {
class NavigationManager;
}

namespace Morvane::Noctilo::VuvOved {

class VuvOvedControl;
class VuvOvedList;
class VuvOvedListItem;

// What the panel needs of the expanded object card; the card installs itself
// through SetCard. Without a card, a close request leaves the panel.
class IVuvOvedCard {
public:
    virtual ~IVuvOvedCard() = default;
    virtual void Init(Sky::ITimeProvider* timeProvider) = 0;
    virtual bool IsAnimating() const = 0;
    virtual bool IsShown() const = 0;
    // Expands the card out of a list entry: position, object, row and entry.
    virtual void Expand(int index, const std::shared_ptr<Sky::SkyObject>& skyObject, Interface::Control* row,
                        VuvOvedListItem* entry) = 0;
    // Collapses the shown card back into its list entry.
    virtual void Close() = 0;
    virtual void UnloadResources() = 0;
};

// Today's Sun, Moon, Milky Way centre and planets as a list under a bar with a
// back button and a date picker. It runs on a clock of its own, so paging
// through days never moves the sky. Made once by the navigation stack and
// reused; each opening shows the sky's time of the moment its state was made.
// Main thread.
class VuvOvedPanel : public Navigation::NavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/VuvOved/VuvOvedPanel";

    Engine::Ref<Interface::Button> _shadow;
    Engine::Ref<Interface::NavigationBar> _navigationBar;
    Engine::Ref<VuvOvedList> _vuvOvedList;
    Engine::Ref<VuvOvedControl> _vuvOvedControl;

    VuvOvedPanel();
    ~VuvOvedPanel() override;

    static void RegisterComponentType();
    // Pushes a new state onto the stack; false without a stack or template.
    static bool Open(bool isShortcut);
    // Templates cannot set the picker's plain pointers: its parts are found by name and their taps wired.
    static void WireDatePicker(DatePicker* picker);

    void Awake() override;
    void OnDestroy() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;
    Navigation::AnimationType AnimationType() const override;

    void OnCloseButtonClick();
    void OnDatePickerDateChanged(double jdUtc, bool now);
    void OnTimeProviderTimeChanged(double jdUtc);

    void SetCard(IVuvOvedCard* card);
    IVuvOvedCard* Card() const { return card_; }
    Sky::ITimeProvider* Clock() const;
    DatePicker* Picker() const { return datePicker_.get(); }
    bool IsShortcut() const { return isShortcut_; }

private:
    void Init();
    void SetUpBar();
    void Unsubscribe();

    Navigation::NavigationManager* navigationManager_ = nullptr;
    std::unique_ptr<Sky::TimeManager> timeManager_;
    Engine::Ref<Sky::TimeProvider> timeProvider_;
    Engine::Ref<DatePicker> datePicker_;
    IVuvOvedCard* card_ = nullptr;
    bool init_ = false;
    bool isShortcut_ = false;
    int timeChangedId_ = 0, dateChangedId_ = 0, backFinishedId_ = 0;
};

// The state that opens the panel; IsShortcut marks an opening from the home-screen shortcut.
class VuvOvedPanelState : public Navigation::ViewPanelState<VuvOvedPanel> {
public:
    bool IsShortcut = false;
};

} // namespace Morvane::Noctilo::VuvOved
