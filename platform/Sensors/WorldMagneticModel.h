#pragma once

namespace Engine {

// The main geomagnetic field from a spherical-harmonic model of degree 12
// (Schmidt semi-normalised), its coefficients generated into the build from
// the published coefficient file. Years outside the model's five-year span
// are clamped to it.
class WorldMagneticModel {
public:
    struct Coefficient {
        int n, m;
        double g, h;       // nT
        double gDot, hDot; // nT per year
    };
    static constexpr int kDegree = 12;
    static constexpr int kCount = kDegree * (kDegree + 3) / 2;
    static constexpr double kSpanYears = 5.0;
    static const double kEpoch;
    static const Coefficient kCoefficients[kCount];

    struct Field {
        double x = 0, y = 0, z = 0; // nT: north, east, down (geodetic)
        double declination = 0;     // degrees east of true north
        double inclination = 0;     // degrees, positive downward
    };

    // Geodetic latitude and longitude in degrees, height above the ellipsoid
    // in metres, decimal year.
    static Field Evaluate(double latitudeDeg, double longitudeDeg, double heightMetres, double decimalYear);
    static double Declination(double latitudeDeg, double longitudeDeg, double heightMetres, double decimalYear) {
        return Evaluate(latitudeDeg, longitudeDeg, heightMetres, decimalYear).declination;
    }
    // The decimal year of a Unix time in seconds (leap years honoured).
    static double DecimalYear(double unixSeconds);
};

} // namespace Engine
