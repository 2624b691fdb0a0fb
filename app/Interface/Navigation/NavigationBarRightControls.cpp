/*
 * Builds the row's controls from templates once, then lines them up from the right edge leftwards.
 * ForceInit can come from the owning bar or from Awake, and whichever is first does the work.
 * OnLayout passes over missing and inactive controls, so hiding one closes its gap.
 */
#include "app/Interface/Navigation/NavigationBarRightControls.h"

#include "common/Interface/NavigationBar.h"

namespace Morvane::Noctilo {

using Interface::Control;

namespace {
bool Live(Control* c) { return c && c->isActiveAndEnabled(); }
} // namespace

void NavigationBarRightControls::Awake() {
    Control::Awake();
    ForceInit();
}

void NavigationBarRightControls::ForceInit() {
    if (_initDone) return;
    _initDone = true;
    if (_closeButton) {
        if (Control* made = Interface::NavigationBar::InstantiateNamed(_closeButton, this)) {
            CloseButton = dynamic_cast<Interface::Button*>(made);
            // The owning screen shows it when it wants one.
            made->sceneObject()->SetActive(false);
        }
    }
    if (!_otherControls.empty()) {
        OtherControls.clear();
        for (auto& original : _otherControls)
            if (Control* made = Interface::NavigationBar::InstantiateNamed(original, this))
                OtherControls.emplace_back(made);
    }
    sceneObject()->SetLayerRecursively(sceneObject()->layer());
}

float NavigationBarRightControls::Room(Control* c) {
    // BorderMax.x already holds the space taken to the right, so for the other controls this is
    // the running total from the row's edge, not one control's width.
    const float width = c->get_sufficient_size(true, true).x + c->BorderMin.x + c->BorderMax.x;
    return width * c->PixelScale() / PixelScale();
}

void NavigationBarRightControls::OnLayout() {
    Control::OnLayout();
    float x = 0;
    if (Control* close = CloseButton.get(); Live(close)) {
        close->Anchor[0] = MAX_SIDE;
        x = Room(close);
    }
    for (auto& ref : OtherControls) {
        Control* c = ref.get();
        if (!Live(c)) continue;
        c->Anchor[0] = MAX_SIDE;
        c->BorderMax.x = x;
        // If x was 40 and this control is 30 wide with no left border, x becomes 70 at equal pixel
        // scales.
        x = Room(c);
    }
    DesignSize.x = x;
}

} // namespace Morvane::Noctilo
