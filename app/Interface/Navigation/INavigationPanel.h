#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/AnimationType.h"
#include "common/IPanelState.h"

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo::Navigation {

// A screen of the navigation stack. SetState prepares the panel for a state and
// runs the completion when ready, at once or frames later.
class INavigationPanel {
public:
    virtual ~INavigationPanel() = default;
    virtual void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) = 0;
    virtual void OnBackButtonPressed() = 0;
    virtual Interface::Control* RootControl() = 0;
    virtual bool CanBeMinimized() const = 0;
    virtual bool IsMinimized() const = 0;
    virtual void IsMinimized(bool value) = 0;
    virtual Navigation::AnimationType AnimationType() const = 0;
};

} // namespace Morvane::Noctilo::Navigation
