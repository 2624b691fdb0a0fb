// The Milky Way box and the meteors as the app itself draws them: the app binary runs
// headless and the pictures it writes are measured against erfa's sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/Objects/DSO/GalaEquatorFixture.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800, kHeight = 500;
constexpr double kLat = 40.0, kLon = -74.0;
constexpr double kDeg = std::numbers::pi / 180;

// Rows top first; channel 0 red, 1 green, 2 blue.
int At(const AppTestSupport::Picture& p, int x, int y, int c) {
    return p.argb[(static_cast<size_t>(y) * p.width + x) * 4 + 1 + c];
}

// The pixel of an observed direction for the app's upright view at (az, alt) whose field
// spans the image's width.
struct View {
    double az = 0, alt = 0, fov = 0;
    bool Pixel(double az1, double alt1, double& x, double& y) const {
        auto dir = [](double a, double h) {
            return std::array<double, 3>{std::cos(h * kDeg) * std::sin(a * kDeg),
                                         std::cos(h * kDeg) * std::cos(a * kDeg), std::sin(h * kDeg)};
        };
        const auto f = dir(az, alt), d = dir(az1, alt1);
        const std::array<double, 3> r{std::cos(az * kDeg), -std::sin(az * kDeg), 0};
        const std::array<double, 3> u{r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
        auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
            return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        };
        const double z = dot(d, f);
        if (z <= 0) return false;
        const double scale = kWidth / 2.0 / std::tan(fov / 2 * kDeg);
        x = kWidth / 2.0 + scale * dot(d, r) / z;
        y = kHeight / 2.0 - scale * dot(d, u) / z;
        return true;
    }
    std::string Option() const {
        std::ostringstream s;
        s.precision(10);
        s << "--view " << az << "," << alt << "," << fov;
        return s.str();
    }
};

std::vector<double> ReadNumbers(const std::string& command) {
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command, status));
    EXPECT_EQ(status, 0) << command;
    std::vector<double> numbers;
    for (double v; out >> v;) numbers.push_back(v);
    return numbers;
}

// Galactic longitude, azimuth and altitude of the galactic equator, from erfa.
std::vector<std::array<double, 3>> EquatorAzAlt(const std::string& utc, double from, double to, double step) {
    std::ostringstream c;
    c << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/DSO/dso_view_reference.py " << kLat << " " << kLon
      << " " << utc << " galactic " << from << " " << to << " " << step;
    const auto n = ReadNumbers(c.str());
    std::vector<std::array<double, 3>> rows;
    for (size_t i = 0; i + 2 < n.size(); i += 3) rows.push_back({n[i], n[i + 1], n[i + 2]});
    return rows;
}

// Observed azimuth and altitude of a catalogue direction, from erfa.
std::pair<double, double> AzAlt(const std::string& utc, double raHours, double dec) {
    std::ostringstream c;
    c.precision(12);
    c << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/DSO/dso_view_reference.py " << kLat << " " << kLon
      << " " << utc << " " << raHours << " " << dec;
    const auto n = ReadNumbers(c.str());
    return n.size() < 2 ? std::pair{0.0, 0.0} : std::pair{n[0], n[1]};
}

class SkyLayersHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue; run scripts/setup to fetch the inputs, then build";
        home_ = fs::temp_directory_path() /
                (std::string("noctilo-layers-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
    }
    void TearDown() override { fs::remove_all(home_); }
    AppTestSupport::Picture Shoot(const std::string& name, const std::string& options, int frames,
                                  const std::string& environment = {}) {
        return AppTestSupport::RunHeadless(home_ / "home", fs::temp_directory_path() / ("noctilo-" + name + ".png"),
                                           kWidth, kHeight, options, nullptr, frames, environment);
    }
    fs::path home_;
};

void WriteEquatorFace(int face, int side, const fs::path& file) {
    const auto png = TestSupport::EquatorFace(face, side)->EncodeToPNG();
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

TEST_F(SkyLayersHeadless, TheAppDrawsTheGalacticEquatorOnItsProjectionAcrossAFaceSeam) {
    // The app's resources with the visible band's faces replaced by the equator fixture.
    const fs::path resources = home_ / "resources";
    fs::copy(NOCTILO_SOURCE_DIR "/resources", resources, fs::copy_options::recursive);
    for (int i = 0; i < 6; ++i)
        WriteEquatorFace(
            i, 1024, resources / "Resources" / "Textures" / "Gala" / "Visible" / ("Face" + std::to_string(i) + ".png"));
    // Late on a summer evening the seam in Cygnus stands high in the south.
    const std::string utc = "2026-08-12T03:00:00Z";
    const double seam = TestSupport::SeamLongitude(40);
    const auto around = EquatorAzAlt(utc, seam - 30, seam + 30, 0.02);
    ASSERT_GT(around.size(), 2000u);
    const auto& middle = around[around.size() / 2];
    ASSERT_GT(middle[2], 30) << "the seam is high enough to see";
    const View view{middle[1], middle[2], 40};
    const auto picture = Shoot("gala-equator", "--location 40.0,-74.0 --utc " + utc + " " + view.Option(), 120,
                               "NOCTILO_RESOURCES='" + resources.string() + "'");
    ASSERT_EQ(picture.width, kWidth);
    // The projected equator and the faces it runs over on screen.
    std::vector<std::pair<double, double>> curve;
    std::set<int> faces;
    for (const auto& [l, az, alt] : around) {
        double x = 0, y = 0;
        if (!view.Pixel(az, alt, x, y) || x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        curve.emplace_back(x, y);
        faces.insert(TestSupport::FaceOfEquator(l));
    }
    ASSERT_GT(curve.size(), 500u);
    EXPECT_GE(faces.size(), 2u) << "the view shows a seam";
    // Across the line (row by row for a steep one, column by column for a flat one), the middle
    // of the drawn red line lies on the projected equator.
    auto excess = [&](int x, int y) {
        return At(picture, x, y, 0) - std::max(At(picture, x, y, 1), At(picture, x, y, 2));
    };
    std::set<int> litRows, litColumns;
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (excess(x, y) >= 60) ++lit, litRows.insert(y), litColumns.insert(x);
    const bool steep = litRows.size() > litColumns.size();
    const int lines = steep ? kHeight : kWidth, along = steep ? kWidth : kHeight;
    int crossings = 0;
    double worst = 0;
    for (int i = 0; i < lines; ++i) {
        double sum = 0, weight = 0;
        for (int j = 0; j < along; ++j) {
            const int e = steep ? excess(j, i) : excess(i, j);
            if (e < 60) continue;
            sum += e * (j + 0.5), weight += e;
        }
        if (weight == 0) continue;
        ++crossings;
        const double cx = steep ? sum / weight : i + 0.5, cy = steep ? i + 0.5 : sum / weight;
        double best = 1e9;
        for (const auto& [px, py] : curve) best = std::min(best, std::hypot(px - cx, py - cy));
        worst = std::max(worst, best);
    }
    EXPECT_GT(lit, 1000);
    EXPECT_GT(crossings, lines * 3 / 4) << "the equator crosses the view";
    EXPECT_LE(worst, 2.0) << "the drawn line leaves the projected equator";
}

// The streaks of picture `a`: where it is brighter than `b`, the brightest of other pictures
// of the same sky whose streaks fall elsewhere, since the stars cancel out. Each piece is fitted by its principal
// axis; only long thin pieces have a direction.
struct Streak {
    double cx = 0, cy = 0, dx = 0, dy = 0, length = 0, width = 0;
};

std::vector<Streak> StreaksOf(const AppTestSupport::Picture& a, const AppTestSupport::Picture& b) {
    const int w = a.width, h = a.height;
    std::vector<int> weight(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, At(a, x, y, c) - At(b, x, y, c));
            if (d >= 24) weight[static_cast<size_t>(y) * w + x] = d;
        }
    std::vector<Streak> pieces;
    std::vector<bool> seen(weight.size(), false);
    for (size_t start = 0; start < weight.size(); ++start) {
        if (!weight[start] || seen[start]) continue;
        std::vector<size_t> piece{start}, open{start};
        seen[start] = true;
        while (!open.empty()) {
            const size_t i = open.back();
            open.pop_back();
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const size_t j = static_cast<size_t>(ny) * w + nx;
                    if (weight[j] && !seen[j]) seen[j] = true, piece.push_back(j), open.push_back(j);
                }
        }
        double sw = 0, sx = 0, sy = 0;
        for (size_t i : piece) sw += weight[i], sx += weight[i] * (i % w + 0.5), sy += weight[i] * (i / w + 0.5);
        Streak s{sx / sw, sy / sw};
        double xx = 0, yy = 0, xy = 0;
        for (size_t i : piece) {
            const double ex = i % w + 0.5 - s.cx, ey = i / w + 0.5 - s.cy;
            xx += weight[i] * ex * ex, yy += weight[i] * ey * ey, xy += weight[i] * ex * ey;
        }
        xx /= sw, yy /= sw, xy /= sw;
        const double mean = (xx + yy) / 2, spread = std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
        const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
        s.dx = std::cos(angle), s.dy = std::sin(angle);
        s.length = std::sqrt(12 * (mean + spread));
        s.width = std::sqrt(12 * std::max(mean - spread, 0.0));
        pieces.push_back(s);
    }
    return pieces;
}

TEST_F(SkyLayersHeadless, OnAPerseidNightEveryStreakTheAppDrawsComesFromTheRadiant) {
    const std::string utc = "2026-08-12T06:00:00Z";
    const auto [az, alt] = AzAlt(utc, 3.2, 58.0);
    ASSERT_GT(alt, 30) << "the radiant is up";
    // The radiant off centre, so streaks on every side of it are in view.
    const View view{az + 4, alt + 6, 60};
    double rx = 0, ry = 0;
    ASSERT_TRUE(view.Pixel(az, alt, rx, ry));
    const std::string options = "--location 40.0,-74.0 --utc " + utc + " " + view.Option();
    // Runs of the same night: the same stars, but each run draws streaks of its own. The runs'
    // random seeds are fixed, so the streaks are the same at every test run.
    std::vector<AppTestSupport::Picture> runs;
    for (int frames : {200, 240, 280}) {
        setenv("NOCTILO_RANDOM_SEED", std::to_string(frames).c_str(), 1);
        runs.push_back(Shoot("perseids-" + std::to_string(frames), options, frames));
        ASSERT_EQ(runs.back().width, kWidth);
    }
    unsetenv("NOCTILO_RANDOM_SEED");
    int checked = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        AppTestSupport::Picture others = runs[(i + 1) % runs.size()];
        for (const auto& run : runs)
            if (&run != &runs[i])
                for (size_t k = 0; k < others.argb.size(); ++k) others.argb[k] = std::max(others.argb[k], run.argb[k]);
        for (const Streak& s : StreaksOf(runs[i], others)) {
            // One streak, long enough to have a direction; wider pieces are neighbours run together.
            if (s.length < 12 || s.width > 2.5) continue;
            ++checked;
            // Within 3 px, besides what a direction read from the pixels may miss: a pixel across
            // the streak's length, carried out to the radiant.
            const double reach = std::hypot(rx - s.cx, ry - s.cy);
            const double distance = std::fabs((rx - s.cx) * s.dy - (ry - s.cy) * s.dx);
            EXPECT_LT(distance, 3.0 + reach / s.length)
                << "a streak at " << s.cx << ", " << s.cy << " (" << s.length
                << " px) that does not come from the radiant at " << rx << ", " << ry;
        }
    }
    EXPECT_GE(checked, 4) << "streaks are drawn";
}

} // namespace
