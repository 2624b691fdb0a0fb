#pragma once
#include <functional>

#include "common/Utils/Event.h"

namespace Morvane::Interface {

// Reads the device's hardware keys once per frame: a released back key
// (Escape) becomes BackPressed, or the guarded quit when nobody listens; a
// released menu key becomes MenuPressed. A focused text field may consume the
// back key first. Main thread only.
class HardwareInputManager {
public:
    enum class HardwareButton { Back = 0, Menu = 1, Play = 2, Click = 3 };
    enum class DPad { Up = 0, Down = 1, Left = 2, Right = 3 };

    static Event<>& BackPressed();
    static Event<>& MenuPressed();
    static Event<>& ClickPressed();
    static Event<>& PlayPressed();
    static Event<DPad>& DPadPressed();
    // Installed by the focused text field; true means the key was consumed.
    static std::function<bool()>& EditTextBackPressed();

    static void Update();
    static void ExternalClick(HardwareButton button);
    static void ExternalClick(int button) { ExternalClick(static_cast<HardwareButton>(button)); }
    static void ExternalDPadPress(DPad direction);

    static void ResetForTests();
};

} // namespace Morvane::Interface
