/*
 * Reads the SGP4 verification element sets and their expected output into one list of cases. The
 * two files are joined by order alone: the first element set goes with the first output block, and
 * so on. A file that can't be opened, or a differing number of blocks, is reported as a test
 * failure to the running test.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace NoctiloTest {

// The published SGP4 verification set as Debian's python3-sgp4 ships it.
inline const char* kSgp4Dir = "/usr/lib/python3/dist-packages/sgp4/";

struct VerificationCase {
    std::string line1, line2;
    double startMin = 0, stopMin = 0, stepMin = 0;
    struct Row {
        double t;
        double r[3], v[3];
    };
    std::vector<Row> rows;
};

inline std::vector<VerificationCase> LoadVerificationSet() {
    std::vector<VerificationCase> cases;
    std::ifstream tle(std::string(kSgp4Dir) + "SGP4-VER.TLE");
    std::ifstream out(std::string(kSgp4Dir) + "tcppver.out");
    if (!tle || !out) {
        ADD_FAILURE() << "SGP4-VER.TLE / tcppver.out missing under " << kSgp4Dir
                      << ": run scripts/setup (it installs python3-sgp4)";
        return cases;
    }
    std::string line;
    while (std::getline(tle, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("1 ", 0) == 0) {
            cases.push_back({});
            cases.back().line1 = line;
        } else if (line.rfind("2 ", 0) == 0 && !cases.empty()) {
            // The line needs at least 69 characters, or substr throws. The rest holds start, stop
            // and step in minutes.
            cases.back().line2 = line.substr(0, 69);
            std::istringstream extra(line.substr(69));
            extra >> cases.back().startMin >> cases.back().stopMin >> cases.back().stepMin;
        }
    }
    // The first "xx" header raises this to 0, so rows ahead of any header are skipped.
    int index = -1;
    while (std::getline(out, line)) {
        if (line.find("xx") != std::string::npos) {
            ++index;
            continue;
        }
        std::istringstream row(line);
        VerificationCase::Row r{};
        if (index < 0 || index >= static_cast<int>(cases.size())) continue;
        // A row with fewer than seven numbers is dropped; further columns are ignored.
        if (row >> r.t >> r.r[0] >> r.r[1] >> r.r[2] >> r.v[0] >> r.v[1] >> r.v[2]) cases[index].rows.push_back(r);
    }
    EXPECT_EQ(index + 1, static_cast<int>(cases.size())) << "tcppver.out blocks do not match SGP4-VER.TLE";
    return cases;
}

} // namespace NoctiloTest
