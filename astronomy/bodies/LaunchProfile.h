#pragma once

#include "math/Vector3D.h"

namespace Morvane::Astronomy {

using MathLib::Vector3D;

// Height and turn profiles of a powered ascent (run backwards for a descent),
// shared by the launch, landing and circle-transfer models.
class LaunchProfile {
public:
    // Height of the parking orbit as a multiple of the launch distance.
    static constexpr double RH = 1.03;
    // Period of the parking orbit, days.
    static constexpr double RP = 0.06;
    // Bounds of the rise time, days.
    static constexpr double LT = 0.007;
    static constexpr double MaxRiseTime = 0.035;
    // Angular speed of the parking orbit, 2 pi / RP, radians per day.
    static constexpr double RAS = 104.71975511965978;

    // Angle from p1 to p2 measured positively about axis, plus the whole turns
    // (at least none) that bring it closest to dx * t.
    static double GetAngle(const Vector3D& p1, const Vector3D& p2, const Vector3D& axis, double dx, double t);

    // Distance at elapsed time t2 of a flight of length t from h1 to h2 that
    // arrives with radial speed dh: a quarter-sine rise, a hold and a uniformly
    // accelerated climb; straight on with dh after t. dx is not used.
    static double Height(double h1, double h2, double dx, double dh, double t, double t2);

    // Angle flown at elapsed time t2: a cubic from rest to angle at t with
    // final speed dx, then straight on with dx.
    static double Angle(double angle, double dx, double t, double t2);
};

} // namespace Morvane::Astronomy
