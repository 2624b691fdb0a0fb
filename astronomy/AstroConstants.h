#pragma once
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Quaternion.h"

namespace Morvane::Astronomy {

// Physical and frame constants shared by the astronomy code.
class AstroConstants {
public:
    // Epochs, Julian dates (TDB for J2000 as the theories use it).
    static constexpr double J2000 = 2451545.0;                      // 2000-01-01 12h
    static constexpr double J0001 = 1721423.77016;                  // start of year 1
    static constexpr double J2001 = 2451910.5;                      // 2001-01-01 0h
    static constexpr double DaysPerJulianCentury = 36525.0;         // days
    static constexpr double DaysPerJulianMillennium = 365250.0;     // days
    static constexpr double P03LpValidCenturies = 5000.0;           // Julian centuries either side of J2000
    static constexpr double EarthAxisConstantObliquity = 23.439281; // degrees

    // Angles.
    static constexpr double DegToRad = 3.141592653589793 / 180.0; // radians per degree
    static constexpr double RadToDeg = 180.0 / 3.141592653589793; // degrees per radian
    static constexpr double ArcsecToRad = DegToRad / 3600.0;      // radians per arcsecond

    static constexpr double G = 6.672e-11;        // m^3 kg^-1 s^-2
    static constexpr double SolarMass = 1.989e30; // kg
    static constexpr double EarthMass = 5.976e24; // kg
    static constexpr double LunarMass = 7.354e22; // kg
    // Lengths: the system's unit is the Earth radius.
    static constexpr double EarthRadiusKM = 6371.0;                       // km per Earth radius
    static constexpr double EarthRadiusKMInverse = 0.0001569612305760477; // Earth radii per km
    static constexpr double KmPerAu = 149597870.7;                        // km per astronomical unit
    static constexpr double AU = 23481.065876628472;                      // Earth radii per AU
    static constexpr double kAU = 0.0001569612305760477;                  // Earth radii per km
    static constexpr double AuPerLy = 63241.077;                          // AU per light year
    static constexpr double AuPerParsec = 206264.806;                     // AU per parsec
    static constexpr double SpeedOfLight = 299792.458;                    // km/s
    static constexpr double SpeedOfLightPerDay = 25902068371.199997;      // km/day
    static constexpr float J2000ObliquityDeg = 23.439291f;                // degrees

    // Scene distances, Earth radii (single precision).
    static constexpr float StarDistance = 234550000.0f;
    static constexpr float AsteroidBeltRadius = 70000.0f;
    static constexpr float KuiperBeltRadius = 1000000.0f;
    static constexpr float KuiperBeltRadiusForScale = 1400000.0f;
    static constexpr float GalaStarToScreenCoef = 140730000.0f;
    static constexpr float GalaLabelToScreenCoef = 140730000.0f;

    // Frame rotations, computed once on first use (x right, y up, z forward).
    static const MathLib::QuaternionD& J2000EquatorFrameRotD();
    static const MathLib::QuaternionD& J2000EclipticFrameRotD();
    static const Engine::Quaternion& J2000EquatorFrameRot();
    static const Engine::Quaternion& J2000EclipticFrameRot();
    static const MathLib::QuaternionD& J2000ToVsop87Rot();
    static const MathLib::QuaternionD& Vsop87ToJ2000Rot();
    static const Engine::Quaternion& GalaxyRotation();
    static const Engine::Quaternion& GalaToScreen();

    // 0h UTC of 1 January of the year.
    static double YearToJD(int year);
    // Single precision, like the kilometres per unit it multiplies by.
    static float AUtoKilometers(float au);
    // Distance of the pericentre in km for a semi-major axis in astronomical units.
    static double Pericenter(double semiMajorAxis, double eccentricity);
};

} // namespace Morvane::Astronomy
