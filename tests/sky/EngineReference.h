#pragma once
#include "tests/sky/Objects/Solar/ReferenceScript.h"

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
    auto values = SolarTestSupport::RunNumbers(command, error);
    if (values.empty()) error += " (scripts/setup installs node and npm; the build installs astronomy-engine)";
    return values;
}

} // namespace SkyTestSupport
