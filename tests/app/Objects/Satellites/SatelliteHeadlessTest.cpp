#include "tests/app/HeadlessApp.h"
#include "tests/catalogs/CatalogTestSupport.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 540;
// Across the longer side; wide enough that the ISS stays a point (at 10 degrees its model, 17
// pixels, takes over).
constexpr double kFovDeg = 20;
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

// The light-weighted centre of the near-white pixels within r of the picture's centre, in pixels
// from it; the weight's sum is 0 when there are none. The ring of the command line's mark is
// yellow (little blue) and the sky dark, so neither counts.
struct Spot {
    double dx = 0, dy = 0, weight = 0;
};
Spot WhiteSpotNearCentre(const AppTestSupport::Picture& picture, int r) {
    const double cx = picture.width / 2.0, cy = picture.height / 2.0;
    double sx = 0, sy = 0, sum = 0;
    for (int y = int(cy) - r; y <= int(cy) + r; ++y)
        for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
            const uint8_t* p = &picture.argb[(size_t(y) * picture.width + x) * 4];
            const double w = std::min({p[1], p[2], p[3]}) / 255.0 - 0.5;
            if (w <= 0) continue;
            sum += w, sx += w * (x + 0.5), sy += w * (y + 0.5);
        }
    if (sum <= 0) return {};
    return {sx / sum - cx, sy / sum - cy, sum};
}

// The app's options for the instant at Tokyo, the clock standing still unless a speed is given, the
// view on ephem's direction.
std::string TokyoView(double alt, double az, int speed = 0) {
    std::ostringstream options;
    options << std::setprecision(10) << "--location " << kLat << "," << kLon << " --utc 2018-01-25T09:29:38Z --speed "
            << speed << " --view " << az << "," << alt << "," << kFovDeg;
    return options.str();
}

TEST(SatelliteHeadless, TheIssPointIsDrawnWhereEphemSeesItOverTokyo) {
    if (!fs::exists(Catalogue())) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    double alt = 0, az = 0;
    ASSERT_TRUE(Ephem(alt, az)) << "scripts/setup installs python3-ephem";
    const fs::path home = fs::temp_directory_path() / "noctilo-satellite-headless";
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream(home / "iss.tle") << "ISS (ZARYA)\n" << kIss1 << "\n" << kIss2 << "\n";
    std::string out;
    const auto picture =
        AppTestSupport::RunHeadless(home, home / "frame.png", kWidth, kHeight,
                                    TokyoView(alt, az) + " --satellite '" + (home / "iss.tle").string() + "'", &out);
    ASSERT_EQ(picture.width, kWidth) << out;
    // The satellite's way through the app logs no failure of its own.
    for (const char* failure : {"[error] Satellite", "[error] Template", "[error] DezOdir"})
        EXPECT_EQ(out.find(failure), std::string::npos) << out;
    const Spot spot = WhiteSpotNearCentre(picture, 40);
    ASSERT_GT(spot.weight, 1.0) << "no satellite point near the centre";
    EXPECT_LT(std::hypot(spot.dx, spot.dy) * kFovDeg / kWidth, 0.2) << "point at " << spot.dx << ", " << spot.dy;
}

// The model's warm grey (the stars are white, bluish or yellow and small): a pixel with red and
// green alike and blue well below them. Counted in the middle quarter, with their mean offset
// from the picture's centre in pixels.
Spot ModelPixelsNearCentre(const AppTestSupport::Picture& picture) {
    Spot spot;
    for (int y = picture.height / 4; y < picture.height * 3 / 4; ++y)
        for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
            const uint8_t* p = &picture.argb[(size_t(y) * picture.width + x) * 4];
            if (p[1] <= 50 || p[2] <= 50 || p[3] >= 0.85 * p[2] || std::abs(p[1] - p[2]) >= 25) continue;
            spot.weight += 1, spot.dx += x + 0.5, spot.dy += y + 0.5;
        }
    if (spot.weight > 0) spot.dx = spot.dx / spot.weight - picture.width / 2.0;
    if (spot.weight > 0) spot.dy = spot.dy / spot.weight - picture.height / 2.0;
    return spot;
}

// The fly-in ends at about frame 135 (at 120 it is at 96 %).
constexpr int kArrivedFrames = 160;

// The satellite named on the command line is selected by its name and flown into: on arrival its
// model (the shipped default one) spans the middle of the screen instead of the point, and stays
// in the middle while the clock runs (the camera, which follows it late in each frame, moves
// about 130 m a frame at 4 km from it).
TEST(SatelliteHeadless, TheIssIsSelectedByNameAndItsCloseViewShowsItsModel) {
    if (!fs::exists(Catalogue())) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    double alt = 0, az = 0;
    ASSERT_TRUE(Ephem(alt, az)) << "scripts/setup installs python3-ephem";
    const fs::path home = fs::temp_directory_path() / ("noctilo-satellite-flight-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream(home / "iss.tle") << "ISS (ZARYA)\n" << kIss1 << "\n" << kIss2 << "\n";
    std::string out;
    const auto picture = AppTestSupport::RunHeadless(
        home, home / "close-view.png", 640, 360,
        TokyoView(alt, az, 1) + " --satellite '" + (home / "iss.tle").string() + "' --select 'ISS (ZARYA)' --info 1",
        &out, kArrivedFrames);
    ASSERT_EQ(picture.width, 640) << out;
    EXPECT_EQ(out.find("no object named"), std::string::npos) << out;
    for (const char* failure : {"[error] Satellite", "[error] Template", "[error] InfoCamera"})
        EXPECT_EQ(out.find(failure), std::string::npos) << out;
    // The model covers about 5,600 pixels of the middle quarter; the point alone leaves none.
    const Spot model = ModelPixelsNearCentre(picture);
    EXPECT_GT(model.weight, 4000) << "no satellite model in the close view";
    // Drawn for the camera of the frame before, it sat 24 pixels to the side.
    EXPECT_LT(std::hypot(model.dx, model.dy), 3) << "model at " << model.dx << ", " << model.dy;
    fs::copy_file(home / "close-view.png", fs::temp_directory_path() / "noctilo-satellite-close-view.png",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(home);
}

// A normal start, no satellite named: the object set's satellite service answers the main
// category from the cache a former run left, and the layer draws the ISS of it where ephem sees
// it, while the server (none in this build) has not answered.
TEST(SatelliteHeadless, ANormalStartDrawsTheCachedMainCategory) {
    if (!fs::exists(Catalogue())) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    double alt = 0, az = 0;
    ASSERT_TRUE(Ephem(alt, az)) << "scripts/setup installs python3-ephem";
    const fs::path home = fs::temp_directory_path() / "noctilo-satellite-main-category";
    auto shoot = [&](const char* name, std::string& out) {
        return AppTestSupport::RunHeadless(home, home / name, kWidth, kHeight, TokyoView(alt, az), &out, 30);
    };
    fs::remove_all(home);
    fs::create_directories(home);
    // Without a cached category nothing is drawn where the ISS stands.
    std::string out;
    const auto before = shoot("without-cache.png", out);
    ASSERT_EQ(before.width, kWidth) << out;
    EXPECT_LT(WhiteSpotNearCentre(before, 40).weight, 1.0) << out;
    // The main category as the service answered it: the ISS and four more of the January 2018 sets.
    const auto sets = SatelliteTestSupport::FixtureSets();
    ASSERT_GE(sets.size(), 5u);
    ASSERT_EQ(sets[0].line1.substr(2, 5), "25544");
    std::vector<Morvane::Json> nodes;
    for (size_t i = 0; i < 5; ++i) nodes.push_back(SatelliteTestSupport::SatelliteNode(sets[i]));
    fs::create_directories(home / "cache" / "satellites_v2");
    std::ofstream(home / "cache" / "satellites_v2" / "main-v-5")
        << SatelliteTestSupport::CategoryPage("main-v-5", nodes, 5).dump();
    const auto after = shoot("main-category.png", out);
    ASSERT_EQ(after.width, kWidth) << out;
    for (const char* failure : {"[error] Satellite", "[error] Template", "[error] NoctiloSatelliteLoader"})
        EXPECT_EQ(out.find(failure), std::string::npos) << out;
    const Spot spot = WhiteSpotNearCentre(after, 40);
    ASSERT_GT(spot.weight, 1.0) << "no satellite point near the centre\n" << out;
    EXPECT_LT(std::hypot(spot.dx, spot.dy) * kFovDeg / kWidth, 0.2) << "point at " << spot.dx << ", " << spot.dy;
    fs::copy_file(home / "main-category.png", fs::temp_directory_path() / "noctilo-satellite-main-category.png",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(home);
}

} // namespace
