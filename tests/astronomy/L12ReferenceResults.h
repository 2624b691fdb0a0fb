/*
 * Reads the reference file into a flat list, tagging each row with the moon of the latest
 * satellite heading. A missing file yields an empty list, so callers must check the size.
 */
#pragma once
// The positions published with L1.2 (TestL1.2.res): Io to Callisto at eleven
// dates from 1932 to 2068, J2000 equator, AU, TT.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace NoctiloTests {

struct L12ReferencePosition {
    int moon; // 0 Io ... 3 Callisto
    double jd;
    double x, y, z;
};

inline std::vector<L12ReferencePosition> ReadL12ReferenceResults() {
    std::vector<L12ReferencePosition> rows;
    std::ifstream in(std::string(NOCTILO_DATA_DIR) + "/l12/TestL1.2.res");
    std::string line;
    int moon = -1;
    bool inPositions = false;
    while (std::getline(in, line)) {
        if (line.find("positions velocities") != std::string::npos) inPositions = true;
        if (line.find("differences") != std::string::npos) break;
        if (!inPositions) continue;
        if (line.find("satellite") != std::string::npos) {
            // Headings count from 1, the orbit's indexes from 0.
            moon = std::stoi(line.substr(line.find("satellite") + 9)) - 1;
            continue;
        }
        // Fortran writes exponents with D, as in 1.5D-03, which stream extraction does not read as
        // one number.
        for (char& ch : line)
            if (ch == 'D') ch = 'E';
        std::istringstream row(line);
        L12ReferencePosition p{moon, 0, 0, 0, 0};
        // Lines without four leading numbers are skipped; further columns are ignored.
        if (row >> p.jd >> p.x >> p.y >> p.z) rows.push_back(p);
    }
    return rows;
}

} // namespace NoctiloTests
