#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Input/InputCache/TouchInfo.h"

namespace Morvane::InputCapture {

// One recorded frame of input.
struct InputInfo {
    bool HideInterface = false;
    float Time = 0;
    std::optional<std::string> EditTextString;
    bool CaptureScreenshot = false;
    int TouchCount = 0;
    bool AnyKeyDown = false;
    bool AnyKey = false;
    Engine::Vector3 MousePosition;
    std::map<std::string, float> Axis;
    std::map<std::string, float> AxisRaws;
    std::map<int, bool> MouseButtons;
    std::map<int, bool> Keys; // by key code
    std::map<int, TouchInfo> Touches;

    // This frame's live input through the input facade: the standard axes,
    // the three mouse buttons, every held key and every touch.
    static InputInfo CaptureLive();
};

} // namespace Morvane::InputCapture
