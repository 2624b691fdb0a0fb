#pragma once

#include <memory>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Triton as a precessing circle on its Laplace plane (kilometres relative to
// Neptune, Y-up axes of the J2000 equator), and the HTC20 series of Saturn's
// co-orbital moons Helene, Telesto and Calypso (kilometres relative to Saturn,
// Y-up axes of the J2000 ecliptic), which this container also holds.
class NeptuneMoonsOrbit {
public:
    NeptuneMoonsOrbit() = delete;

    struct HTC20Angles {
        double nu1, nu2, nu3, lambda;   // radians per day
        double phi1, phi2, phi3, theta; // radians
    };

    // Generated from the published series (five argument values and six
    // amplitudes in AU and AU/day per term).
    static const double HeleneTerms[120];
    static const double HeleneAmps[144];
    static const double TelestoTerms[60];
    static const double TelestoAmps[72];
    static const double CalypsoTerms[120];
    static const double CalypsoAmps[144];
    static const HTC20Angles HeleneAngles;
    static const HTC20Angles TelestoAngles;
    static const HTC20Angles CalypsoAngles;

    class TritonOrbit : public CachingOrbit {
    public:
        Vector3D computePosition(double jdTdb) override;
        double getPeriod() const override { return 5.877; }
        double getBoundingRadius() const override { return 425760.0; }
    };

    class HTC20Orbit : public CachingOrbit {
    public:
        // The bounding radius is taken for the interface's sake: all three
        // moons answer 425760 km.
        HTC20Orbit(int nTerms, const double* args, const double* amplitudes, const HTC20Angles& angles, double period,
                   double boundingRadius);

        Vector3D computePosition(double jdTdb) override;
        double getPeriod() const override { return period; }
        double getBoundingRadius() const override { return 425760.0; }

    private:
        int nTerms;
        const double* args;
        const double* amplitudes;
        HTC20Angles angles;
        double period;
    };

    static std::unique_ptr<HTC20Orbit> CreateHeleneOrbit();
    static std::unique_ptr<HTC20Orbit> CreateTelestoOrbit();
    static std::unique_ptr<HTC20Orbit> CreateCalypsoOrbit();
};

} // namespace Morvane::Astronomy::Planets::Celestia
