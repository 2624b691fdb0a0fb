/*
 * Reads the gpredict fixture and hands its element sets to the satellite tests, as a whole or by
 * name. FindSet goes through LoadGpredictSets, so each lookup parses the file again. Problems are
 * reported with non-fatal checks, so the calling test runs on with whatever was returned.
 */
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/norad/ElementSet.h"

namespace NoctiloTest {

// Element sets of January 2018 (from Debian gpredict's satellite data), three lines each.
inline std::vector<Morvane::Astronomy::Norad::ElementSet> LoadGpredictSets() {
    std::vector<Morvane::Astronomy::Norad::ElementSet> sets;
    std::ifstream in(std::string(NOCTILO_FIXTURES_DIR) + "/satellites/gpredict-2018-01.tle");
    std::string name, l1, l2;
    // A trailing group of fewer than three lines ends the loop and is dropped.
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2)) {
        std::string error;
        auto set = Morvane::Astronomy::Norad::ElementSet::Parse(name, l1, l2, &error);
        EXPECT_TRUE(set) << name << ": " << error;
        if (set) sets.push_back(*set);
    }
    EXPECT_FALSE(sets.empty()) << "fixture gpredict-2018-01.tle missing";
    return sets;
}

inline Morvane::Astronomy::Norad::ElementSet FindSet(const std::string& name) {
    for (const auto& s : LoadGpredictSets())
        if (s.Name() == name) return s;
    ADD_FAILURE() << "no element set " << name;
    // ADD_FAILURE does not leave the function, so a value must still be returned.
    return *Morvane::Astronomy::Norad::ElementSet::Parse(
        "", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
        "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
}

} // namespace NoctiloTest
