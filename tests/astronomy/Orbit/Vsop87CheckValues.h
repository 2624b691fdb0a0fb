#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The authors' check values of the full theory (vsop87.chk): per version and
// body, ten dates with the coordinates of that version.
struct Vsop87Check {
    std::string version; // "VSOP87", "VSOP87B", ...
    std::string body;    // "EARTH", ...
    double jd = 0;
    std::map<std::string, double> values; // "l", "b", "r", "a", "k", ...
};

inline std::vector<Vsop87Check> ReadVsop87Checks() {
    std::ifstream in(std::string(NOCTILO_DATA_DIR) + "/vsop87/vsop87.chk");
    std::vector<Vsop87Check> checks;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first.rfind("VSOP87", 0) == 0) {
            Vsop87Check c;
            c.version = first;
            std::string jd;
            words >> c.body >> jd;
            c.jd = std::stod(jd.substr(2));
            checks.push_back(c);
            continue;
        }
        if (checks.empty()) {
            continue;
        }
        // Triples of name, value, unit; the rates (names with a prime) are not used.
        std::istringstream triples(line);
        std::string name, value, unit;
        while (triples >> name >> value >> unit) {
            checks.back().values[name] = std::stod(value);
        }
    }
    return checks;
}
