/*
 * Gives back whatever a test stored in its public fields, ignoring the date passed in, so sky
 * objects can be tested with known positions and axes.
 */
#pragma once
#include "sky/Objects/INavigator.h"

namespace SkyTestSupport {

// A navigator with fixed answers, counting the calls that change with the date.
class FakeNavigator : public Morvane::Sky::INavigator {
public:
    using Vector3D = Morvane::MathLib::Vector3D;
    using QuaternionD = Morvane::MathLib::QuaternionD;

    Vector3D position{0, 1, 0};
    Vector3D center{0, 0, 0};
    Vector3D forward{0, 0, 1};
    Vector3D up{0, 1, 0};
    QuaternionD planetRotation = QuaternionD::identity();

    Vector3D Position(double) override { return position; }
    Vector3D Center(double) override { return center; }
    Vector3D Forward(double) override { return forward; }
    Vector3D Up(double) override { return up; }
    // Built from the two axes on each call, so it follows a test that changes forward or up.
    QuaternionD LookRotation(double) override { return QuaternionD::LookRotation(forward, up); }
    QuaternionD PlanetLocalRotation(double) override { return planetRotation; }
};

} // namespace SkyTestSupport
