#pragma once
#include <memory>
#include <optional>

#include "app/Interface/EdgeSlide.h"
#include "common/Interface/Controls/Spinner.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class Control;
}
namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

// The rules of the main screen's time drum, apart from the screen so they can be
// checked alone. Modes are the time picker's: 0 year, 1 month, 2 day, 3 hour,
// anything else minute.
namespace TimeSpinner {

// Days one whole drum cell turns the sky clock in a mode.
double StepDays(int mode);
// The sky clock's speed in days per second for a drum turning at `sliderSpeed` units a second.
double JdSpeed(int mode, double sliderSpeed, double discretization);
// The drum speed that turns the clock at `jdSpeed` days a second; 0 on a drum without cells.
double SliderSpeed(int mode, double jdSpeed, double discretization);

struct Limits {
    double minimal = 0, maximal = 0;
};
// The clock's range the drum may turn through: a tracked satellite's window around
// the present (`nowJd`) in place of the clock's own [minJd, maxJd]; a tracked UFO's
// orbit segment at the sky time `jdUtc` narrows it to the segment's dates.
Limits ClockRange(double minJd, double maxJd, Sky::SkyObject* tracked, double nowJd, double jdUtc);
// Drum positions that put the clock at `minJd` and `maxJd`, seen from `position` at `jdUtc`.
Limits PositionLimits(double position, double jdUtc, double minJd, double maxJd, int mode, double discretization);

// Year steps over a body that goes round in ten years or less would only blur its
// motion, so the drum then stops when let go; otherwise it keeps turning.
Interface::Spinner::PhysicsType Physics(int mode, std::optional<double> trackedPeriodDays);

// Whether the drum is wanted on the screen.
bool Shown(bool sensorOn, bool pickerOpen, bool anyOpenedOrAnimating, bool infoAnimating);
// The drum slides by its right border like the other bars at the screen's edges.
using EdgeSlide::SlideBorder;

// Design size of the drum in points, and the strip's cell in strip units.
inline constexpr float kWidth = 44, kHeight = 220;
inline constexpr double kCell = 16;

// The drum's picture: a ruled strip with a tick per cell, and its fixed shading.
std::shared_ptr<Engine::Texture2D> StripTexture();
// The drum at the right edge of `parent`, vertically centred, turning freely, hidden.
Interface::Spinner* Create(Interface::Control* parent);

} // namespace TimeSpinner
} // namespace Morvane::Noctilo
