#pragma once
#include <vector>

#include "platform/Input/InputDevices.h"

namespace Morvane::Noctilo {

// The desktop's keys for what the main screen's buttons do. Escape is not here:
// it is the back key the hardware-key reader raises. Nothing is read while a
// text field has focus, so typing never acts on the sky.
class MainScreenKeys {
public:
    enum class Command {
        Search,        // Ctrl+F or /
        Menu,          // F10 (the Menu key comes through the hardware-key reader)
        Info,          // Return
        Now,           // N
        TimePicker,    // T
        TimePanel,     // Shift+T: the date and time drums as a panel
        PlacePanel,    // Shift+L: the latitude and longitude drums as a panel
        StepBack,      // [
        StepForward,   // ]
        Sensor,        // S
        CameraPicture, // C
        Astrophoto,    // P
        Share,         // Ctrl+Shift+S
        FullScreen,    // F11
        Quit,          // Ctrl+Q
    };

    // The commands of the keys that went down this frame, in the order above.
    static std::vector<Command> Read(const Engine::InputDevices::Keyboard& keyboard, bool textFocus);

    // One line per key, for --help and the tutorial.
    static const char* HelpText();
};

} // namespace Morvane::Noctilo
