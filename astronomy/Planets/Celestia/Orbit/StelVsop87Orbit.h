#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Heliocentric planets from the main version of VSOP87 (elliptic elements
// a, lambda, k, h, q, p of the ecliptic and equinox J2000): the series of all
// eight bodies in one term tree, evaluated on a 10-day grid and interpolated,
// then turned into positions by Kepler's equation.
class StelVsop87Orbit : public CachingOrbit {
public:
    static constexpr int EPHEM_MERCURY_ID = 0;
    static constexpr int EPHEM_VENUS_ID = 1;
    static constexpr int EPHEM_EMB_ID = 2;
    static constexpr int EPHEM_MARS_ID = 3;
    static constexpr int EPHEM_JUPITER_ID = 4;
    static constexpr int EPHEM_SATURN_ID = 5;
    static constexpr int EPHEM_URANUS_ID = 6;
    static constexpr int EPHEM_NEPTUNE_ID = 7;
    static constexpr int EPHEM_PLUTO_ID = 8;
    static constexpr int VSOP87_DIM = 48;
    static constexpr double DELTA_T = 1.0 / 36525.0; // 10 days, in Julian millennia
    static constexpr double GAUSS_GRAV_CONST = 0.00029591220828559115;
    // Bound of the Kepler iteration; it converges in a few steps for the planets.
    static constexpr int MaxKeplerSteps = 50;

    static constexpr std::array<double, 8> vsop87_mu = {
        0.00029591225741106567, 0.00029591293263121207, 0.0002959131079868938, 0.00029591230378088056,
        0.0002961947411500789,  0.00029599679088049914, 0.0002959251477323656, 0.00029592752941059303};
    static constexpr std::array<double, 12> lambda_0 = {4.4026088424,  3.17614669689, 1.75347045953, 6.20347611291,
                                                        0.59954649739, 0.8740167565,  5.48129387159, 5.31188628676,
                                                        5.19846674103, 1.62790523337, 2.35555589827, 3.81034454697};
    static constexpr std::array<double, 12> lambda_1 = {
        26087.9031415742, 10213.285546211, 6283.0758499914,  3340.6124266998,  529.6909650946,   213.299095438,
        74.7815985673,    38.1330356378,   77713.7714681205, 84334.6615813083, 83286.9142695536, 83997.0911355954};
    static constexpr std::array<double, 8> vsop87_l = {26087.9031415742, 10213.285546211, 6283.0758499914,
                                                       3340.61242669981, 529.6909650946,  213.299095438,
                                                       74.7815985673,    38.1330356378};
    static constexpr std::array<int, 12> vsop87_max_lambda_factor = {16, 27, 27, 32, 22, 26, 24, 23, 2, 1, 2, 1};

    // Generated from the published series (tools/StelVsopTables).
    static const std::array<double, 253> vsop87_constants;
    static const std::array<int, 288> vsop87_index_translation_table;
    static const std::span<const double> vsop87_coefficients;
    static const std::span<const std::uint8_t> vsop87_instructions;

    // For the Earth (planetId 2) a lunar orbit, when given, turns the
    // Earth-Moon barycentre into the Earth.
    StelVsop87Orbit(int planetId, double period, double boundingRadius,
                    std::shared_ptr<LunarElp82Orbit> moonElp82Orbit = nullptr);

    Vector3D computePosition(double jdTdb) override;
    double getPeriod() const override { return _period; }
    double getBoundingRadius() const override { return _boundingRadius; }

    // Heliocentric position (AU) and velocity (AU/day); zero for a refused date.
    void get_planet_helio_coordsv(double jdTdb, std::array<double, 3>& xyz, std::array<double, 3>& xyzdot,
                                  int planetId);
    void get_earth_helio_coordsv(double jdTdb, std::array<double, 3>& xyz, std::array<double, 3>& xyzdot);
    // Position and velocity (six values) of a body.
    void GetVsop87Coor(double jde, int body, std::array<double, 6>& xyz);
    // Osculating elements of jde0 propagated to jde.
    void GetVsop87OsculatingCoor(double jde0, double jde, int body, std::array<double, 6>& xyz);

    // The 48 elements at t (Julian millennia from J2000.0), exactly.
    void CalcVsop87Elem(double t, std::span<double> elem);

private:
    double t_0;
    double t_1;
    double t_2;
    std::array<double, VSOP87_DIM> vsop87_elem_0{};
    std::array<double, VSOP87_DIM> vsop87_elem_1{};
    std::array<double, VSOP87_DIM> vsop87_elem_2{};
    double vsop87_jd0;
    std::array<double, VSOP87_DIM> vsop87_elem{};
    std::array<double, 6> _coordinates{};
    std::array<double, 12> _lambda{};
    std::array<double, 812> _cosSinLambda{};
    std::array<double, 253> _accu{};
    std::array<double, 24> _stack{};
    int _planetId;
    std::shared_ptr<LunarElp82Orbit> _moonElp82Orbit;
    double _period;
    double _boundingRadius;
};

} // namespace Morvane::Astronomy::Planets::Celestia
