/*
 * Tests the magnetic field model against a table of known values, at the poles, and for years
 * outside its span. Evaluate takes latitude and longitude in degrees, height in metres and a
 * decimal year, and gives the field's x, y and z with declination and inclination. The last test
 * covers the conversion from Unix seconds to such a year.
 */
#include "platform/Sensors/WorldMagneticModel.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Core/Debug.h"

using Engine::WorldMagneticModel;

namespace {

// One row of the table, with the height in kilometres as the file has it.
struct Point {
    double year, heightKm, lat, lon, x, y, z, incl, decl;
};

std::vector<Point> ReadTestValues() {
    std::ifstream in(std::string(NOCTILO_DATA_DIR) + "/wmm2025/test_values.csv");
    std::vector<Point> out;
    std::string line;
    // The first line holds the column names and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) v.push_back(std::stod(cell));
        // Columns 7 and 8 are not used, so the angles come from 9 and 10. A row with fewer than 11
        // cells is left out, which the count of 100 in the test would show.
        if (v.size() >= 11) out.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[9], v[10]});
    }
    return out;
}

} // namespace

TEST(WorldMagneticModel, MatchesThePublishedTestPoints) {
    auto points = ReadTestValues();
    // Without this a file that can't be opened would give no points, and the loop would pass
    // without testing anything.
    ASSERT_EQ(points.size(), 100u);
    for (const Point& p : points) {
        // Evaluate wants metres, the table has kilometres.
        auto f = WorldMagneticModel::Evaluate(p.lat, p.lon, p.heightKm * 1000.0, p.year);
        SCOPED_TRACE(testing::Message() << p.year << " " << p.heightKm << " km " << p.lat << " " << p.lon);
        EXPECT_NEAR(f.x, p.x, 1.0);
        EXPECT_NEAR(f.y, p.y, 1.0);
        EXPECT_NEAR(f.z, p.z, 1.0);
        EXPECT_NEAR(f.declination, p.decl, 0.01);
        EXPECT_NEAR(f.inclination, p.incl, 0.01);
    }
}

TEST(WorldMagneticModel, ThePolesGiveFiniteValues) {
    for (double lat : {90.0, -90.0}) {
        auto first = WorldMagneticModel::Evaluate(lat, 0.0, 0.0, 2027.0);
        for (double lon : {0.0, 75.0, -140.0}) {
            auto f = WorldMagneticModel::Evaluate(lat, lon, 0.0, 2027.0);
            EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
            EXPECT_TRUE(std::isfinite(f.declination));
            // One point, whatever the longitude: the same strength, only north turns.
            EXPECT_NEAR(std::hypot(f.x, f.y), std::hypot(first.x, first.y), 1e-6);
            EXPECT_NEAR(f.z, first.z, 1e-6);
            // The horizontal field is far from zero here, so the equal strengths above are not
            // just zeros.
            EXPECT_GT(std::hypot(f.x, f.y), 1000.0);
        }
    }
    // Approaching the pole the horizontal field is continuous.
    auto at = WorldMagneticModel::Evaluate(90.0, 30.0, 0.0, 2026.0);
    // About a centimetre from the pole, on the same longitude, so that north points the same way
    // for both.
    auto near = WorldMagneticModel::Evaluate(90.0 - 1e-7, 30.0, 0.0, 2026.0);
    EXPECT_NEAR(at.x, near.x, 0.01);
    EXPECT_NEAR(at.y, near.y, 0.01);
}

TEST(WorldMagneticModel, YearsOutsideTheSpanAreClampedWithOneLogLine) {
    int lines = 0;
    // The listener holds a reference to lines, so it must be removed before the test returns.
    int id = Engine::Debug::AddListener([&](const std::string& m, const std::string&, Engine::LogType) {
        if (m.find("WorldMagneticModel") != std::string::npos) ++lines;
    });
    auto early = WorldMagneticModel::Evaluate(40, -105, 0, 2019.0);
    auto late = WorldMagneticModel::Evaluate(40, -105, 0, 2041.0);
    auto start = WorldMagneticModel::Evaluate(40, -105, 0, 2025.0);
    auto end = WorldMagneticModel::Evaluate(40, -105, 0, 2030.0);
    Engine::Debug::RemoveListener(id);
    EXPECT_DOUBLE_EQ(early.declination, start.declination);
    EXPECT_DOUBLE_EQ(late.declination, end.declination);
    // If both ends gave the same value, the two checks above could not tell which end a year was
    // clamped to.
    EXPECT_NE(start.declination, end.declination);
    EXPECT_LE(lines, 1); // one line per process; another test may have logged it already
}

TEST(WorldMagneticModel, DecimalYear) {
    EXPECT_DOUBLE_EQ(WorldMagneticModel::DecimalYear(1735689600.0), 2025.0); // 2025-01-01
    // 365 * 43200 seconds is half of 2025's 365 days.
    EXPECT_NEAR(WorldMagneticModel::DecimalYear(1735689600.0 + 365 * 43200.0), 2025.5, 1e-12);
    // Starts from 2026-01-01 and adds 183 whole days of a 365-day year.
    EXPECT_NEAR(WorldMagneticModel::DecimalYear(1767225600.0 + 183 * 86400.0), 2026.0 + 183.0 / 365.0, 1e-12);
}
