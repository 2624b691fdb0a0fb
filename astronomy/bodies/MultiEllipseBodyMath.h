#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// A chain of osculating Keplerian orbits at successive epochs, blended from
// each orbit onto the next over the interval between their epochs.
class MultiEllipseBodyMath : public BaseBodyMath {
public:
    using EllipticalOrbit = Planets::Celestia::EllipticalOrbit;
    using GetCorrectionDelegate = std::function<Vector3D(double jdTdb)>;

    // Offset added to the final position (Earth radii).
    GetCorrectionDelegate GetCorrection;

    // Element lines of the Horizons table layout in ascending order of epoch,
    // in the J2000 ecliptic; nullptr (and a logged error) for no lines or a
    // malformed one.
    static std::shared_ptr<MultiEllipseBodyMath> Create(const std::vector<std::string>& lines);
    // Orbits in ascending order of epoch, taken over; the orbit frame is the
    // mean equator of parentOfOrbitFrame. nullptr (and a logged error) for an
    // empty list.
    static std::shared_ptr<MultiEllipseBodyMath> Create(std::vector<EllipticalOrbit> ellipses,
                                                        std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                                                        std::shared_ptr<ReferenceFrame> bodyFrame,
                                                        std::shared_ptr<IBodyMath> parentOfOrbitFrame);

    MultiEllipseBodyMath(std::vector<EllipticalOrbit> orbits, double size,
                         std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                         std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<ReferenceFrame> orbitFrame);

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;
    double OrbitSize(double jdTdb) override;

    std::size_t OrbitIndex(double jdTdb) const;
    double Eccentricity(double jdTdb) const;
    double MaxEccentricity() const { return maxEccentricity; }
    double FirstJD() const { return _orbits.front().epoch; }
    double LastJD() const { return _orbits.back().epoch; }
    const EllipticalOrbit& FirstOrbit() const { return _orbits.front(); }
    const EllipticalOrbit& LastOrbit() const { return _orbits.back(); }

private:
    void FinishInit();

    std::vector<EllipticalOrbit> _orbits;
    std::vector<QuaternionD> _corrections;
    double maxEccentricity = 0;
};

} // namespace Morvane::Astronomy
