#pragma once

#include <memory>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Miranda, Ariel, Umbriel, Titania and Oberon relative to Uranus from a
// truncated form of the GUST86 theory, in the Y-up axes of Uranus's equator.
class UranMoonsOrbit {
public:
    UranMoonsOrbit() = delete;

    // Radians: the longitude, in the Uranus equator frame the moons' orbits are
    // given in, of the axis GUST86 counts its longitudes from. The theory's x
    // axis is the pole (RA 76.6067, Dec 15.0320, B1950) crossed with the
    // Earth's B1950 pole, at RA 346.6067 on the B1950 equator; carried to the
    // J2000 ecliptic and into that frame it lies at 174.66296 degrees (not the
    // 174.99 once used, which left the moons 1,200-3,000 km off).
    static constexpr double FrameOffset = 3.04844371583;

    static const double uran_n[5];
    static const double uran_a[5];
    static const double uran_L0[5];
    static const double uran_L1[5];
    static const double uran_L_k[5][3];
    static const double uran_L_theta[5][3];
    static const double uran_L_phi[5][3];
    static const double uran_z_k[5][5];
    static const double uran_z_theta[5][5];
    static const double uran_z_phi[5][5];
    static const double uran_zeta_k[5][2];
    static const double uran_zeta_theta[5][2];
    static const double uran_zeta_phi[5][2];

    class UranianSatelliteOrbit : public CachingOrbit {
    public:
        // The term arrays are shared with the static tables, not copied.
        UranianSatelliteOrbit(double a, double n, double L0, double L1, const double* L_k, const double* L_theta,
                              const double* L_phi, int LTerms, const double* z_k, const double* z_theta,
                              const double* z_phi, int zTerms, const double* zeta_k, const double* zeta_theta,
                              const double* zeta_phi, int zetaTerms);

        double getPeriod() const override;
        double getBoundingRadius() const override { return BoundingRadiusSlack * a; }
        Vector3D computePosition(double jdTdb) override;

    private:
        double a, n, L0, L1;
        const double* L_k;
        const double* L_theta;
        const double* L_phi;
        int LTerms;
        const double* z_k;
        const double* z_theta;
        const double* z_phi;
        int zTerms;
        const double* zeta_k;
        const double* zeta_theta;
        const double* zeta_phi;
        int zetaTerms;
    };

    // index 0 Miranda ... 4 Oberon; none for another index.
    static std::unique_ptr<UranianSatelliteOrbit> CreateUranianSatelliteOrbit(int index);
};

} // namespace Morvane::Astronomy::Planets::Celestia
