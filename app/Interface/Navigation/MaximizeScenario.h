#pragma once
#include "app/Interface/Navigation/IInfoCameraPanel.h"
#include "app/Interface/Navigation/OpenFromMainScreenScenario.h"

namespace Morvane::Noctilo::Navigation {

// A minimised top panel comes back as it first entered; the information card
// also sends the close-up camera back to its object, which minimising flew out.
class MaximizeScenario : public OpenFromMainScreenScenario {
public:
    void UpdateRightBeforeAnimation(Interface::Control* from, Interface::Control* to) override {
        OpenFromMainScreenScenario::UpdateRightBeforeAnimation(from, to);
        if (auto* card = IInfoCameraPanel::Of(ToPanel)) card->ShowStateObjectInInfoCamera();
    }
};

} // namespace Morvane::Noctilo::Navigation
