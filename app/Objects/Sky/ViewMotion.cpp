#include "app/Objects/Sky/ViewMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

// Sidereal days per solar day.
constexpr double kSiderealRatio = 1.00273790935;

// The angle between two rotations, exact for the tiny turns of a drift.
double TurnBetween(const MathLib::QuaternionD& a, const MathLib::QuaternionD& b) {
    const MathLib::QuaternionD d = MathLib::QuaternionD::Inverse(a) * b;
    return 2.0 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::abs(d.w));
}

} // namespace

double ViewMotion::SiderealTurn(double days) { return std::abs(days) * 2.0 * std::numbers::pi * kSiderealRatio; }

double ViewMotion::Step(const View& view, double dt) {
    const bool measurable = started_ && dt > 0 && view.tan > 0 && last_.tan > 0;
    if (measurable) {
        // Pixels per radian at the screen's centre.
        const double scale = view.heightPixels / 2.0 / view.tan;
        const double turn =
            std::max(TurnBetween(last_.rotation, view.rotation), SiderealTurn(view.jdUtc - last_.jdUtc));
        const double zoom = std::abs(view.tan / last_.tan - 1.0) * view.edgePixels;
        speed_ = (turn * scale + zoom) / dt;
    } else {
        speed_ = 0.0;
    }
    last_ = view;
    started_ = true;
    return speed_;
}

} // namespace Morvane::Noctilo
