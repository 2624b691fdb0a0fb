#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Noctilo::Navigation {

// A panel shown over the close-up camera's view of an object (the object
// information card): a transition that brings it on screen asks it to point
// the camera, since closing or minimising it flew the camera back out.
class IInfoCameraPanel {
public:
    virtual ~IInfoCameraPanel() = default;
    // The object its own state was opened for: a minimised card coming back.
    virtual void ShowStateObjectInInfoCamera() = 0;
    // The sky's selected object: the card taking over from another panel.
    virtual void ShowSelectedObjectInInfoCamera() = 0;

    static IInfoCameraPanel* Of(Interface::Control* control) { return dynamic_cast<IInfoCameraPanel*>(control); }
};

} // namespace Morvane::Noctilo::Navigation
