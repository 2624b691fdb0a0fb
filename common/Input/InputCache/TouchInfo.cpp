#include "common/Input/InputCache/TouchInfo.h"

namespace Morvane::InputCapture {
namespace {
constexpr std::pair<TouchPhase, const char*> kPhases[] = {{TouchPhase::Began, "Began"},
                                                          {TouchPhase::Moved, "Moved"},
                                                          {TouchPhase::Stationary, "Stationary"},
                                                          {TouchPhase::Ended, "Ended"},
                                                          {TouchPhase::Canceled, "Canceled"}};
} // namespace

std::string TouchInfo::PhaseName(TouchPhase phase) {
    for (auto& [p, name] : kPhases)
        if (p == phase) return name;
    return "Began";
}

std::optional<TouchPhase> TouchInfo::ParsePhase(const std::string& name) {
    for (auto& [p, n] : kPhases)
        if (name == n) return p;
    return std::nullopt;
}

TouchInfo TouchInfo::FromTouch(const Touch& touch) {
    TouchInfo info;
    info.Position = touch.position;
    info.DeltaPosition = touch.deltaPosition;
    info.DeltaTime = touch.deltaTime;
    info.Pressure = touch.pressure;
    info.Phase = PhaseName(touch.phase);
    return info;
}

Touch TouchInfo::ToTouch() const {
    Touch touch;
    touch.position = Position;
    touch.rawPosition = Position;
    touch.deltaPosition = DeltaPosition;
    touch.deltaTime = DeltaTime;
    touch.pressure = Pressure;
    // A recording with an unknown phase name replays as a new touch.
    touch.phase = ParsePhase(Phase).value_or(TouchPhase::Began);
    return touch;
}

} // namespace Morvane::InputCapture
