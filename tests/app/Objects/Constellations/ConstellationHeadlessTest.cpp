#include "tests/app/HeadlessApp.h"
#include "tests/app/Objects/Constellations/SavedConstellationChoice.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
// The figures' data is loaded off the main thread: the run settles (waits for
// the loads and the fades after them) however late a loaded machine brings it.
// On a machine loaded by the whole suite 120 frames still caught the lines
// and boundaries part drawn once, so the run is as long as the sky pictures'.
constexpr int kFrames = 600;

struct Segment {
    std::string name;
    double x1, y1, x2, y2;
};

// The view of London on Orion in the evening with the figures' lines alone (no
// drawings behind them), rendered by the app off screen; the brightest channel
// of each pixel, 0..1.
std::vector<float> Render(const fs::path& png, std::string& log) {
    fs::remove_all(png.parent_path());
    fs::create_directories(png.parent_path());
    EXPECT_EQ(AppTestSupport::WriteConstellationChoice(png.parent_path(), "Lines"), "Lines");
    const AppTestSupport::Picture picture = AppTestSupport::RunHeadless(
        png.parent_path(), png, kWidth, kHeight,
        "--settle --location 51.48,0.00 --utc 2026-01-15T22:00:00Z --view 178,38", &log, kFrames);
    if (picture.width != kWidth || picture.height != kHeight) {
        ADD_FAILURE() << "no picture of the asked size";
        return {};
    }
    const std::vector<uint8_t>& argb = picture.argb;
    std::vector<float> luma(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < luma.size(); ++i)
        luma[i] = std::max({argb[i * 4 + 1], argb[i * 4 + 2], argb[i * 4 + 3]}) / 255.0f;
    return luma;
}

// Figure and boundary lines of the catalogue by python3-ephem, for the same view.
std::vector<Segment> Reference(const std::vector<std::string>& names) {
    const fs::path generated = NOCTILO_GENERATED_RESOURCES;
    std::string command =
        "NOCTILO_BOUNDARIES='" + (generated / "catalogs/constellation_boundaries.dat").string() +
        "' /usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/Constellations/figure_reference.py '" +
        (generated / "catalogs/sky_objects.sqlite").string() + "' 51.48 0.00 2026-01-15T22:00:00Z 178 38 90 " +
        std::to_string(kWidth) + " " + std::to_string(kHeight);
    for (const auto& n : names) command += " " + n;
    int status = 0;
    const std::string out = CatalogTestSupport::RunShell(command, status);
    EXPECT_EQ(status, 0) << out;
    std::vector<Segment> segments;
    std::istringstream in(out);
    for (Segment s; in >> s.name >> s.x1 >> s.y1 >> s.x2 >> s.y2;) segments.push_back(s);
    return segments;
}

bool OnScreen(double x, double y, double margin) {
    return x > margin && y > margin && x < kWidth - margin && y < kHeight - margin;
}

// Share of points along the segment (leaving `skip` pixels at each end) with a
// lit pixel within `reach` pixels.
struct Coverage {
    int lit = 0, total = 0;
    double Share() const { return total ? double(lit) / total : 0.0; }
};

void Sample(const std::vector<float>& luma, const Segment& s, double skip, int reach, float threshold,
            Coverage& coverage) {
    const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    if (length < 2 * skip + 4) return;
    const int samples = std::max(4, static_cast<int>(length / 6));
    for (int i = 0; i <= samples; ++i) {
        const double d = skip + (length - 2 * skip) * i / samples;
        const double x = s.x1 + (s.x2 - s.x1) * d / length, y = s.y1 + (s.y2 - s.y1) * d / length;
        if (!OnScreen(x, y, reach + 1)) continue;
        const auto at = [&](int dx, int dy) {
            return luma[static_cast<size_t>(std::lround(y) + dy) * kWidth + std::lround(x) + dx];
        };
        float best = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) best = std::max(best, at(dx, dy));
        // Lit against the sky round it, so the Milky Way's glow is no line.
        std::vector<float> around;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if (const long px = std::lround(x) + dx, py = std::lround(y) + dy;
                    px >= 0 && py >= 0 && px < kWidth && py < kHeight)
                    around.push_back(at(dx, dy));
        std::nth_element(around.begin(), around.begin() + around.size() / 4, around.end());
        ++coverage.total;
        coverage.lit += best - around[around.size() / 4] > threshold;
    }
}

TEST(ConstellationHeadless, LondonSeesOrionsFigureAndBoundariesAndNoOtherFigure) {
    if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"))
        GTEST_SKIP() << "no generated catalogue";
    std::string log;
    const auto luma = Render(fs::temp_directory_path() / "noctilo-figures" / "orion.png", log);
    ASSERT_FALSE(luma.empty());
    // What the app warned of explains a picture that misses lines.
    const auto tellLog = [&] {
        if (!testing::Test::HasFailure()) return;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0 ||
                line.find("Settle") != std::string::npos)
                ADD_FAILURE() << "the app said: " << line;
    };
    const auto segments = Reference({"Ori", "Tau", "CMa", "Gem", "Aur", "Lep", "Eri", "boundary:ORI"});
    std::map<std::string, Coverage> byName;
    std::map<std::string, int> count;
    for (const auto& s : segments) {
        ++count[s.name];
        if (s.name == "Ori") {
            // Each line runs between its two stars: lit within 2 px of the line
            // through them all the way from the gap round one star to the other's.
            Coverage line;
            Sample(luma, s, 9.0, 2, 0.12f, line);
            if (line.total > 0) {
                EXPECT_GE(line.Share(), 0.95) << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
            }
            byName[s.name].lit += line.lit, byName[s.name].total += line.total;
        } else if (s.name.rfind("boundary:", 0) == 0) {
            Sample(luma, s, 1.0, 1, 0.12f, byName[s.name]);
        } else {
            // Other figures are not drawn: beyond their stars their lines are dark sky.
            Sample(luma, s, 12.0, 1, 0.12f, byName[s.name]);
        }
    }
    ASSERT_GE(count["Ori"], 20);
    EXPECT_GE(byName["boundary:ORI"].Share(), 0.9) << byName["boundary:ORI"].total;
    EXPECT_GT(byName["Ori"].total, 150);
    int measured = 0;
    for (const char* other : {"Tau", "CMa", "Gem", "Aur", "Lep", "Eri"}) {
        if (byName[other].total < 20) continue;
        ++measured;
        EXPECT_LT(byName[other].Share(), 0.25) << other << " of " << byName[other].total;
    }
    EXPECT_GE(measured, 4);
    tellLog();
}

} // namespace
