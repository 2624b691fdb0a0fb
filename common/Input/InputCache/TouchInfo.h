#pragma once
#include <optional>
#include <string>

#include "common/Input/IInput.h"

namespace Morvane::InputCapture {

// A recorded touch, its phase kept by name ("Began", "Moved", ...).
struct TouchInfo {
    Engine::Vector2 Position;
    Engine::Vector2 DeltaPosition;
    float DeltaTime = 0;
    float Pressure = 0;
    float MaximumPossiblePressure = 1;
    std::string Phase = "Began";

    static TouchInfo FromTouch(const Touch& touch);
    Touch ToTouch() const;

    static std::string PhaseName(TouchPhase phase);
    static std::optional<TouchPhase> ParsePhase(const std::string& name);
};

} // namespace Morvane::InputCapture
