#pragma once

namespace Morvane::Sky {

// Osculating elements, named as in the JPL Horizons element table.
struct Ephemeris {
    double JD = 0; // epoch, Julian date
    double EC = 0; // eccentricity
    double QR = 0; // periapsis distance, AU
    double IN = 0; // inclination, degrees
    double OM = 0; // longitude of the ascending node, degrees
    double W = 0;  // argument of periapsis, degrees
    double Tp = 0; // time of periapsis, Julian date
    double N = 0;  // mean motion, degrees per day
    double MA = 0; // mean anomaly, degrees
    double TA = 0; // true anomaly, degrees
    double A = 0;  // semi-major axis, AU
    double AD = 0; // apoapsis distance, AU
    double PR = 0; // period, days

    bool operator==(const Ephemeris&) const = default;
};

} // namespace Morvane::Sky
