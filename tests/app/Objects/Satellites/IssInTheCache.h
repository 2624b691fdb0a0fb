#pragma once
// The ISS's January 2018 elements moved to the in-process runs' date (2026-01-15) and left in the
// app's satellite cache of a home, so the app holds the ISS in its orbit then.
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace SatelliteTestSupport {

inline void LeaveTheIssInTheCache(const std::filesystem::path& home) {
    for (auto set : FixtureSets()) {
        if (set.name.rfind("ISS (ZARYA)", 0) != 0) continue;
        set.line1.replace(18, 14, "26015.91666667");
        // The element line's checksum follows the new epoch.
        int sum = 0;
        for (size_t i = 0; i < 68; ++i)
            sum += std::isdigit(static_cast<unsigned char>(set.line1[i])) ? set.line1[i] - '0' : set.line1[i] == '-';
        set.line1[68] = static_cast<char>('0' + sum % 10);
        std::filesystem::create_directories(home / "cache" / "satellites_v2");
        std::ofstream(home / "cache" / "satellites_v2" / "main-v-5")
            << CategoryPage("main-v-5", {SatelliteNode(set)}, 1).dump();
        return;
    }
    ADD_FAILURE() << "no ISS among the fixture's element sets";
}

} // namespace SatelliteTestSupport
