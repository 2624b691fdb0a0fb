#pragma once
#include <array>
#include <vector>

#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

namespace Morvane::InputCapture {
class IInputManager;
}

namespace Morvane::Interface {

class Control;
class ClippingPanel;

// The touch router: the registry of touchable controls and clipping panels,
// gesture recognition over the input-capture service, hit testing at a gesture
// begin and delivery of the control hooks. Positions are screen pixels from the
// bottom-left. Main thread only; one router per process.
class MouseManager {
public:
    static Event<Engine::Vector2, Control*>& MouseBegin();

    static void Update();
    static void Register(Control* control);
    static void Unregister(Control* control);
    static void RegisterPanel(ClippingPanel* panel);
    static void UnregisterPanel(ClippingPanel* panel);
    static void UnregisterAll();
    static void SetFocus(Control* control);
    // Ends the gesture in progress: the current control gets OnEnd.
    static void ResetState();
    static void ResetHorizontalResponder();
    static void ResetVerticalResponder();

    static Control* CurrentControl();
    static Control* ScrolledControl();
    static Control* FocusControl();
    // Whether the focused control is a text field that takes the keys.
    static bool TextFocus();
    // The control a touch at `pos` would go to; none over no touchable control.
    static Control* ControlAt(Engine::Vector2 pos);
    static Control* VerticalResponder();
    static Control* HorizontalResponder();
    static Engine::Vector2 Track();
    static bool Active();
    static void Active(bool value);
    static InputCapture::IInputManager* InputManager();
    static float LastActivityTime();

    // Registered controls, in order; for checks.
    static std::size_t ControlCount();
    // Everything back to the start of the process; for tests.
    static void ResetForTests();
};

} // namespace Morvane::Interface
