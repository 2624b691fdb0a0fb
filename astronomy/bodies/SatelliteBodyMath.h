#pragma once

#include <memory>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Stand-in for the artificial-satellite body model: only what the orbit-merge
// model relies on (the type and the eccentricity of the element set in use),
// with positions from one Keplerian element set in the given orbit frame.
// The propagated two-line element model replaces it.
class SatelliteBodyMath : public BaseBodyMath {
public:
    using EllipticalOrbit = Planets::Celestia::EllipticalOrbit;

    SatelliteBodyMath(const EllipticalOrbit& elements, std::shared_ptr<ReferenceFrame> orbitFrame);

    Vector3D GetPosition(double jdTdb) override;

    // Eccentricity of the element set the model currently uses.
    double Eccentricity() const { return elements_.eccentricity; }

private:
    EllipticalOrbit elements_;
};

} // namespace Morvane::Astronomy
