#pragma once
#include <functional>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Interface::Share {

// The bar with a share and a cancel button that the main screen slides in
// from the bottom edge before it shares a picture of the sky. The main screen
// fills the click hooks and does the sliding. Main thread only.
class ShareView : public Interface::Control {
public:
    Button* btnShare = nullptr;
    Button* btnCancel = nullptr;
    Interface::Control* _safeZoneControl = nullptr;
    std::function<void()> OnShareClick, OnCancelClick;

    float Height() const;
    // How far the bar reaches above the bottom edge, in the main screen's big-scale units.
    float VisibleSize();
    void OnButtonClick(Button* button);
    void Start() override;
    void OnDestroy() override;
    void OnLayout() override;

private:
    int shareSubscription_ = 0, cancelSubscription_ = 0;
};

} // namespace Morvane::Interface::Share
