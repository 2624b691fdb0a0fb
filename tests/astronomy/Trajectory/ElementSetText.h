#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/norad/ElementSet.h"

namespace TrajectoryTest {

// The two lines of an element set with the given mean elements at a UTC
// Julian date (2000-2099), no drag: how a tracked object of that orbit
// would be published.
inline Morvane::Astronomy::Norad::ElementSet ElementSetAt(double epochJd, double perigeeKm, double eccentricity,
                                                          double inclinationDeg, double raanDeg, double argPerigeeDeg,
                                                          double meanAnomalyDeg) {
    auto withChecksum = [](std::string line) {
        int sum = 0;
        for (char c : line) sum += (c >= '0' && c <= '9') ? c - '0' : (c == '-' ? 1 : 0);
        return line + std::to_string(sum % 10);
    };
    double days = epochJd - 2451544.5; // from 2000-01-01 0h
    int year = 2000;
    for (;; ++year) {
        const int length = year % 4 == 0 ? 366 : 365;
        if (days < length) break;
        days -= length;
    }
    const double a = perigeeKm / (1 - eccentricity);
    const double revPerDay = std::sqrt(398600.5 / (a * a * a)) * 86400.0 / (2 * std::numbers::pi);
    char l1[80], l2[80];
    std::snprintf(l1, sizeof l1, "1 99001U 24001A   %02d%012.8f  .00000000  00000-0  00000-0 0  999", year % 100,
                  days + 1.0);
    std::snprintf(l2, sizeof l2, "2 99001 %8.4f %8.4f %07d %8.4f %8.4f %11.8f    1", inclinationDeg, raanDeg,
                  static_cast<int>(std::lround(eccentricity * 1e7)), argPerigeeDeg, meanAnomalyDeg, revPerDay);
    std::string error;
    auto set = Morvane::Astronomy::Norad::ElementSet::Parse("TEST", withChecksum(l1), withChecksum(l2), &error);
    if (!set) throw std::runtime_error("ElementSetAt: " + error);
    return *set;
}

// A satellite body model on such a set, exact from a day before the epoch to two after.
inline std::shared_ptr<Morvane::Astronomy::SatelliteBodyMath> SatelliteAt(double epochJd, double perigeeKm,
                                                                          double eccentricity, double inclinationDeg,
                                                                          double raanDeg, double argPerigeeDeg,
                                                                          double meanAnomalyDeg) {
    const Morvane::Astronomy::Norad::Sgp4Orbit orbit(
        ElementSetAt(epochJd, perigeeKm, eccentricity, inclinationDeg, raanDeg, argPerigeeDeg, meanAnomalyDeg));
    return std::make_shared<Morvane::Astronomy::SatelliteBodyMath>(orbit, std::floor(epochJd - 0.5) - 0.5,
                                                                   std::floor(epochJd - 0.5) + 2.5);
}

} // namespace TrajectoryTest
