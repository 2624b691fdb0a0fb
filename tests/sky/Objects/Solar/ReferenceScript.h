#pragma once
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/Refraction.h"

namespace SolarTestSupport {

// A number as the reference scripts read it.
inline std::string Num(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9f", v);
    return buffer;
}

// The altitude of the upper limb at which refraction lifts it onto the horizon.
inline double HorizonDip() {
    double lo = -2, hi = 0;
    for (int i = 0; i < 60; ++i) {
        const double h = (lo + hi) / 2;
        (h + Morvane::Astronomy::Refraction::ForwardCorrection(h, 1013, 15) > 0 ? hi : lo) = h;
    }
    return (lo + hi) / 2;
}

// Runs a shell command and reads the numbers it prints, whitespace
// separated. Empty on a failure, with the output in `error`.
inline std::vector<double> RunNumbers(const std::string& command, std::string& error) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (p && fgets(buffer, sizeof buffer, p)) out += buffer;
    const int status = p ? pclose(p) : -1;
    std::vector<double> values;
    if (status != 0) {
        error = out;
        return values;
    }
    std::istringstream in(out);
    double v = 0;
    while (in >> v) values.push_back(v);
    return values;
}

// Runs a reference script (path under tests/sky) with Debian's python
// (the packages python3-skyfield and python3-ephem live there) and reads the
// numbers it prints. Empty on a failure, with the output in `error`.
inline std::vector<double> RunReference(const std::string& script, const std::vector<std::string>& args,
                                        std::string& error) {
    std::string command = "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/sky/" + script;
    for (const auto& a : args) command += " '" + a + "'";
    return RunNumbers(command, error);
}

} // namespace SolarTestSupport
