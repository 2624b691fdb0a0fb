#pragma once

#include <memory>
#include <optional>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// A series theory valid on [begin, end), continued before and after with
// Keplerian orbits fitted to the theory's state at the interval's ends.
class MixedOrbit : public Orbit {
public:
    // Owns the primary theory; mass is the central mass in kilograms.
    MixedOrbit(std::unique_ptr<Orbit> orbit, double t0, double t1, double mass);

    Vector3D positionAtTime(double jdTdb) override;
    Vector3D velocityAtTime(double jdTdb) override;
    double getPeriod() const override;
    double getBoundingRadius() const override { return boundingRadius; }

    const Orbit& Primary() const { return *primary; }
    const std::optional<EllipticalOrbit>& BeforeApprox() const { return beforeApprox; }
    const std::optional<EllipticalOrbit>& AfterApprox() const { return afterApprox; }

    // The conic of a state vector (km, km/s, Y-up axes) at date t, elliptic
    // or hyperbolic. No orbit (and a log line) for a state that has none:
    // non-finite values, no angular momentum, or an exactly parabolic speed.
    static std::optional<EllipticalOrbit> StateVectorToOrbit(const Vector3D& position, const Vector3D& velocity,
                                                             double mass, double t);

private:
    Orbit& Select(double jdTdb);

    std::unique_ptr<Orbit> primary;
    // Absent when the state at that end has no conic; the primary then answers.
    std::optional<EllipticalOrbit> afterApprox;
    std::optional<EllipticalOrbit> beforeApprox;
    double begin;
    double end;
    double boundingRadius;
};

} // namespace Morvane::Astronomy::Planets::Celestia
