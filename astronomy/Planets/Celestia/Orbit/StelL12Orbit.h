#pragma once

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Io, Europa, Ganymede and Callisto relative to Jupiter from the L1.2 theory:
// equinoctial elements as trigonometric series, turned into a Keplerian
// position and rotated into the J2000 ecliptic frame of VSOP87.
//
// One instance belongs to one thread (scratch elements and the orbit cache).
class StelL12Orbit : public CachingOrbit {
public:
    static constexpr int L12_IO = 0;
    static constexpr int L12_EUROPA = 1;
    static constexpr int L12_GANYMEDE = 2;
    static constexpr int L12_CALLISTO = 3;

    struct term {
        double ampl;
        double phas; // radians
        double freq; // radians per day
    };

    struct sat {
        double mu; // AU^3/day^2
        double al[2];
        int a_len, l_len, z_len, zeta_len;
        const term* a;
        const term* l;
        const term* z;
        const term* zeta;
    };

    struct GetL12CoorTemp {
        double elem[6] = {};
        double val[5] = {};
        double xv[2][3] = {};
    };

    // Generated from the published series at build time.
    static const sat SATS[4];
    static const double L1toVsop87[9];

    explicit StelL12Orbit(int id);

    double getPeriod() const override;
    double getBoundingRadius() const override;
    Vector3D computePosition(double jdTdb) override;

    // Position (AU) and velocity (AU/day) in the VSOP87 frame; id 0-3.
    void GetL12Coor(double jdTdb, int id, double position[3], double velocity[3],
                    SeriesPath path = SeriesPath::Vectorised);
    static int elem2pv(double mu, const double elem[6], double xv[2][3]);
    // Elements (a, lambda, k, h, q, p) of the last evaluation.
    const GetL12CoorTemp& LastElements() const { return _getL12CoorTemp; }

private:
    static void SumElements(const sat& s, double t, double elem[6], SeriesPath path);

    GetL12CoorTemp _getL12CoorTemp;
    int _id;
};

} // namespace Morvane::Astronomy::Planets::Celestia
