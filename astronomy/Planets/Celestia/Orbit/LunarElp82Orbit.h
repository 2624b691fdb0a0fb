#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/LunarOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The Moon on the lunar theory ELP 2000-82B: every published term summed
// through a tree of argument combinations, evaluated exactly on a one-hour
// grid and interpolated linearly in between, then rotated from the mean
// ecliptic of date to the ecliptic and equinox of J2000.0. Geocentric,
// kilometres, Y-up axes.
class LunarElp82Orbit : public LunarOrbit {
public:
    // Fills (longitude rad, latitude rad, distance AU) at T.
    using CalcFuncDelegate = std::function<void(double T, std::span<double> triple)>;

    struct GetElp82bSphericalCoorTemp {
        std::array<double, 17> lambda{};
        std::array<double, 1212> cos_sin_lambda{};
        std::array<double, 9> accu{};
        std::array<double, 34> stack{};
        std::vector<double> nodeCosSin;
    };

    static constexpr double delta_t = 1.0 / (24.0 * 36525.0); // one hour, in Julian centuries

    static constexpr double p1 = 1.0180391e-5;
    static constexpr double p2 = 4.7020439e-7;
    static constexpr double p3 = -5.417367e-10;
    static constexpr double p4 = -2.507948e-12;
    static constexpr double p5 = 4.63486e-15;
    static constexpr double q1 = -1.13469002e-4;
    static constexpr double q2 = 1.2372674e-7;
    static constexpr double q3 = 1.265417e-9;
    static constexpr double q4 = -1.371808e-12;
    static constexpr double q5 = -3.20334e-15;

    // Coefficients of T, T^2, T^3, T^4 of D, l', l, F at k, 4 + k, 8 + k, 12 + k (radians).
    static constexpr std::array<double, 16> del = {
        7771.377146811759,       628.301955168488,      8328.691426955555,      8433.46615813054,
        -2.8449351621188683e-5,  -2.680534842854624e-6, 1.5702775761561094e-4,  -5.93921000043237e-5,
        3.1973462269173895e-8,   7.126761112310178e-10, 2.504111144298864e-7,   -4.949947684128363e-9,
        -1.5436467606527627e-10, 7.272205216643039e-13, -1.1863390776750345e-9, 2.021673050226763e-11};
    static constexpr double zeta = 8399.709113522269;
    // Rates of the mean longitudes of Mercury ... Neptune (the Earth-Moon barycentre third), rad per century.
    static constexpr std::array<double, 8> p = {2608.7903141574106, 1021.3285546211089, 628.3075849621554,
                                                334.06124314922965, 52.96909650947205,  21.329909543800007,
                                                7.4781598567143535, 3.8133035637584562};
    // The Moon's mean longitude W1 in arcseconds, powers 0 to 4 of T.
    static constexpr std::array<double, 5> w = {785939.95571, 1732559343.73604, -5.8883, 0.006604, -3.169e-5};
    // a0/ath of the theory over the AU of 149597870.691 km: the distance series (km) into AU.
    static constexpr double a0_div_ath_times_au = 6.684587122159438e-9;
    static constexpr std::array<int, 17> elp82b_max_lambda_factor = {10, 6,  8,  6,  2,  8,  4, 6, 5,
                                                                     17, 61, 65, 71, 14, 12, 4, 4};

    // The term tree in two flat phases: nodes (parent, table pair) numbered
    // from 1 in the walk's order, node 0 being the root's (1, 0); then the
    // terms grouped by accumulator, each group in the walk's order and ending
    // at groupEnds[k]. Evaluated so, the sums equal the walk's to the last bit.
    struct FlatTerms {
        std::span<const std::uint16_t> nodes;     // (parent, pair) per node
        std::span<const std::uint16_t> termNodes; // node of each term
        std::span<const double> termCoefficients; // (c, s) of each term
        std::array<int, 9> groupEnds;
    };

    // Generated from the published series (tools/ElpTables).
    static const std::array<double, 9> elp82b_constants;
    static const FlatTerms elp82b_flat;
    static const std::span<const double> elp82b_coefficients;
    static const std::span<const std::uint8_t> elp82b_instructions;

    LunarElp82Orbit();

    Vector3D computePosition(double jdTdb) override;
    // Every date exactly, without the hour grid (which stays as it was), the
    // dates side by side: each equals a restarted grid's answer to the last bit.
    void positionsAtTimes(std::span<const double> jdTdb, std::span<Vector3D> km) override;

    // Exact evaluation of (longitude rad, latitude rad, distance AU) at T;
    // the scalar path walks the term tree, the other runs the flat layout.
    void GetElp82bSphericalCoor(double T, std::span<double> triple, SeriesPath path = SeriesPath::Vectorised);
    // The same for several T, three values each, evaluated side by side
    // (Elp82bLanes): each equals the one-date evaluation to the last bit.
    void GetElp82bSphericalCoors(std::span<const double> T, std::span<double> triples);

    // The 17 arguments at T and the cos/sin table of their multiples.
    static void PrepareElp82bTable(double T, std::span<double> lambda, std::span<double> cosSinLambda);
    // (longitude rad, latitude rad, distance AU) from the nine term sums.
    static void Elp82bTriple(double T, std::span<const double> sums, std::span<double> triple);
    // The triple in the ecliptic and equinox of J2000.0, km.
    static Vector3D Elp82bPosition(double T, std::span<const double> triple);
    static void PrepareElp82bLambdaArray(int count, std::span<const int> maxFactors, std::span<const double> lambda,
                                         std::span<double> cosSinLambda);
    static void AccumulateElp82bTerms(std::span<const std::uint8_t> instructions, std::span<const double> coefficients,
                                      std::span<const double> cosSinLambda, std::span<double> accu,
                                      std::span<double> stack);
    // The flat evaluation; nodeCosSin holds two values per node and the root.
    static void AccumulateElp82bFlat(const FlatTerms& flat, std::span<const double> cosSinLambda,
                                     std::span<double> accu, std::span<double> nodeCosSin);

    // Linear interpolation on a grid of step delta_t around the middle point
    // t1; the grid (times and triples) is updated in place.
    static void CalcInterpolatedElements(double T, std::span<double> result, int dimension,
                                         const CalcFuncDelegate& calc, double& t0, std::span<double> e0, double& t1,
                                         std::span<double> e1, double& t2, std::span<double> e2);

private:
    double t_0;
    double t_1;
    double t_2;
    std::array<double, 3> r_0{};
    std::array<double, 3> r_1{};
    std::array<double, 3> r_2{};
    std::array<double, 3> r{};
    GetElp82bSphericalCoorTemp _getElp82bSphericalCoorTemp;
};

} // namespace Morvane::Astronomy::Planets::Celestia
