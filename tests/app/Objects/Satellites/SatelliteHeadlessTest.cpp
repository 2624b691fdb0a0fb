#include "tests/app/HeadlessApp.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 540;
constexpr double kFovDeg = 10; // across the longer side
constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
// Tokyo, 2018-01-25 09:29:38 UTC: the ISS high in the evening sky.
constexpr double kLat = 35.6895, kLon = 139.6917;
constexpr double kJd = 2458143.5 + (9 + (29 + 38 / 60.0) / 60.0) / 24.0;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// ephem's altitude and azimuth of the ISS (satellite_reference.py, pressure 0).
bool Ephem(double& alt, double& az) {
    std::ostringstream command;
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/sky/Objects/Satellites/satellite_reference.py state '"
            << kIss1 << "' '" << kIss2 << "' " << kLat << " " << kLon << " " << std::setprecision(12) << kJd;
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command.str(), status));
    int eclipsed = 0;
    return status == 0 && bool(out >> alt >> az >> eclipsed);
}

TEST(SatelliteHeadless, TheIssPointIsDrawnWhereEphemSeesItOverTokyo) {
    if (!fs::exists(Catalogue())) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    double alt = 0, az = 0;
    ASSERT_TRUE(Ephem(alt, az)) << "scripts/setup installs python3-ephem";
    const fs::path home = fs::temp_directory_path() / "noctilo-satellite-headless";
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream(home / "iss.tle") << "ISS (ZARYA)\n" << kIss1 << "\n" << kIss2 << "\n";
    // The clock stands still at the instant (speed 0), the view centred on ephem's direction.
    std::ostringstream options;
    options << std::setprecision(10) << "--location " << kLat << "," << kLon
            << " --utc 2018-01-25T09:29:38Z --speed 0 --view " << az << "," << alt << "," << kFovDeg << " --satellite '"
            << (home / "iss.tle").string() << "'";
    std::string out;
    const auto picture = AppTestSupport::RunHeadless(home, home / "frame.png", kWidth, kHeight, options.str(), &out);
    ASSERT_EQ(picture.width, kWidth) << out;
    // The satellite's way through the app logs no failure of its own.
    for (const char* failure : {"[error] Satellite", "[error] Template", "[error] DezOdir"})
        EXPECT_EQ(out.find(failure), std::string::npos) << out;
    // The point: white, within the yellow ring of the command line's mark; its light-weighted centre.
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    double sx = 0, sy = 0, sum = 0;
    const int r = 40;
    for (int y = int(cy) - r; y <= int(cy) + r; ++y)
        for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
            const uint8_t* p = &picture.argb[(size_t(y) * kWidth + x) * 4];
            // The point is near white; the ring is yellow (little blue), the sky dark.
            const double w = std::min({p[1], p[2], p[3]}) / 255.0 - 0.5;
            if (w <= 0) continue;
            sum += w, sx += w * (x + 0.5), sy += w * (y + 0.5);
        }
    ASSERT_GT(sum, 1.0) << "no satellite point near the centre";
    const double degPerPixel = kFovDeg / kWidth;
    EXPECT_LT(std::hypot(sx / sum - cx, sy / sum - cy) * degPerPixel, 0.2)
        << "point at " << sx / sum << ", " << sy / sum;
}

} // namespace
