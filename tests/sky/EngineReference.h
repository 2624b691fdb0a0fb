#pragma once
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace SkyTestSupport {

// Runs tests/sky/reference/engine_reference.js with node against the
// astronomy-engine the build installs, and reads the numbers it prints.
// Empty on a failure, with the output in `error`.
inline std::vector<double> RunEngineReference(const std::vector<std::string>& args, std::string& error) {
    std::string command = "NOCTILO_SKYREF_DIR='" NOCTILO_SKYREF_DIR "' '" NOCTILO_NODE "' " NOCTILO_SOURCE_DIR
                          "/tests/sky/reference/engine_reference.js";
    for (const auto& a : args) command += " '" + a + "'";
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (p && fgets(buffer, sizeof buffer, p)) out += buffer;
    const int status = p ? pclose(p) : -1;
    std::vector<double> values;
    if (status != 0) {
        error = out + " (scripts/setup installs node and npm; the build installs astronomy-engine)";
        return values;
    }
    std::istringstream in(out);
    double v = 0;
    while (in >> v) values.push_back(v);
    return values;
}

} // namespace SkyTestSupport
