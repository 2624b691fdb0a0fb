#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"
#include "astronomy/Planets/Celestia/Orbit/VSOPSeries.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The planets on truncated VSOP87 series: heliocentric, ecliptic and equinox
// of J2000.0, time in Julian millennia of TDB from J2000.0.
class VSOP87Orbits {
public:
    VSOP87Orbits() = delete;

    // Spherical series (version B): longitude, latitude, radius vector.
    class VSOP87Orbit : public CachingOrbit {
    public:
        VSOP87Orbit(std::span<const VSOPSeries> vsL, std::span<const VSOPSeries> vsB, std::span<const VSOPSeries> vsR,
                    double period, double boundingRadius);
        double getPeriod() const override { return period; }
        double getBoundingRadius() const override { return boundingRadius; }
        Vector3D computePosition(double jdTdb) override;

    private:
        std::span<const VSOPSeries> vsL;
        std::span<const VSOPSeries> vsB;
        std::span<const VSOPSeries> vsR;
        double period;
        double boundingRadius;
    };

    // Rectangular series (version E of the Sun: relative to the barycentre).
    class VSOP87OrbitRect : public CachingOrbit {
    public:
        VSOP87OrbitRect(std::span<const VSOPSeries> vsX, std::span<const VSOPSeries> vsY,
                        std::span<const VSOPSeries> vsZ, double period, double boundingRadius);
        double getPeriod() const override { return period; }
        double getBoundingRadius() const override { return boundingRadius; }
        bool isPeriodic() const override { return period != 0; }
        Vector3D computePosition(double jdTdb) override;

    private:
        std::span<const VSOPSeries> vsX;
        std::span<const VSOPSeries> vsY;
        std::span<const VSOPSeries> vsZ;
        double period;
        double boundingRadius;
    };

    // "vsop87-mercury" ... "vsop87-neptune" and "vsop87-sun", matched exactly;
    // the series wrapped in Keplerian continuations outside their years.
    // Any other name gives none.
    static std::unique_ptr<Orbit> CreateVSOP87Orbit(std::string_view name);

    // Sum of A·cos(B + C·t) over the whole triples of the array; the orbits
    // use the vectorised path, the scalar one is the reference it is held to.
    static double SumSeries(std::span<const double> terms, double t, SeriesPath path = SeriesPath::Vectorised);
    // Sum over the powers k of t^k times series k.
    static double SumPowers(std::span<const VSOPSeries> series, double t, SeriesPath path = SeriesPath::Vectorised);
};

} // namespace Morvane::Astronomy::Planets::Celestia
