#include "platform/Rendering/ImageDecoder.h"
#include "tests/app/HeadlessApp.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr const char* kPlace = "51.4769,-0.0005";
constexpr const char* kUtc = "2026-01-15T22:00:00Z";
// Catalogue ids: Sirius, Rigel, Betelgeuse, Polaris.
constexpr int kSirius = 1, kCanopus = 2, kRigel = 7, kBetelgeuse = 10, kPolaris = 47;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

struct Image : AppTestSupport::Picture {
    // 0..1 per channel, channel 1 red, 2 green, 3 blue.
    float At(int x, int y, int channel) const {
        return argb[(static_cast<size_t>(y) * width + x) * 4 + channel] / 255.0f;
    }
    float Luma(int x, int y) const { return std::max({At(x, y, 1), At(x, y, 2), At(x, y, 3)}); }
};

// Runs the app off screen and reads its last frame.
Image Shoot(const std::string& view, const std::string& name, const std::string& utc = kUtc,
            int frames = AppTestSupport::kSettledFrames) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-sky-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path png = home / "frame.png";
    std::string out;
    Image image;
    static_cast<AppTestSupport::Picture&>(image) = AppTestSupport::RunHeadless(
        home, png, kWidth, kHeight, std::string("--location ") + kPlace + " --utc " + utc + " --view " + view, &out,
        frames);
    EXPECT_NE(out.find("active scene 'Sky'"), std::string::npos) << out;
    return image;
}

struct Expected {
    double x, y, altitude, azimuth;
};

// Pixel positions of catalogue stars from erfa through an upright pinhole of the same view.
std::vector<Expected> Reference(const std::string& az, const std::string& alt, const std::vector<int>& ids) {
    std::ostringstream command;
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/Sky/sky_view_reference.py '"
            << Catalogue().string() << "' 51.4769 -0.0005 " << kUtc << " " << az << " " << alt << " 90 " << kWidth
            << " " << kHeight;
    for (int id : ids) command << " " << id;
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command.str(), status));
    std::vector<Expected> result;
    Expected e{};
    while (out >> e.x >> e.y >> e.altitude >> e.azimuth) result.push_back(e);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.size(), ids.size());
    return result;
}

struct Spot {
    double x = 0, y = 0, red = 0, blue = 0;
    bool found = false;
};

// The light-weighted centre of the brightest blob within `radius` pixels of a place.
Spot Measure(const Image& image, double cx, double cy, int radius = 14) {
    Spot s;
    float peak = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) peak = std::max(peak, image.Luma(x, y));
    if (peak < 0.3f) return s;
    double sum = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const double w = image.Luma(x, y) - 0.25 * peak;
            if (w <= 0) continue;
            sum += w;
            s.x += w * (x + 0.5);
            s.y += w * (y + 0.5);
            s.red += image.At(x, y, 1);
            s.blue += image.At(x, y, 3);
        }
    s.x /= sum;
    s.y /= sum;
    s.found = true;
    return s;
}

class SkyHeadlessView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Catalogue()))
            GTEST_SKIP() << "no generated catalogue; run scripts/setup to fetch the inputs, then build";
    }
};

TEST_F(SkyHeadlessView, SouthernStarsOfWinterWhereErfaPutsThem) {
    const auto expected = Reference("178", "38", {kBetelgeuse, kRigel, kSirius});
    ASSERT_EQ(expected.size(), 3u);
    // The reference itself stands where ephem has the stars.
    EXPECT_NEAR(expected[0].altitude, 45.8, 0.1);
    EXPECT_NEAR(expected[0].azimuth, 174.6, 0.1);
    EXPECT_NEAR(expected[2].altitude, 20.3, 0.1);
    EXPECT_NEAR(expected[2].azimuth, 163.4, 0.1);
    const Image image = Shoot("178,38", "south");
    ASSERT_EQ(image.width, kWidth);
    const char* names[] = {"Betelgeuse", "Rigel", "Sirius"};
    Spot spots[3];
    for (int i = 0; i < 3; ++i) {
        spots[i] = Measure(image, expected[i].x, expected[i].y);
        ASSERT_TRUE(spots[i].found) << names[i] << " not drawn near " << expected[i].x << ", " << expected[i].y;
        EXPECT_NEAR(spots[i].x, expected[i].x, 2.0) << names[i];
        EXPECT_NEAR(spots[i].y, expected[i].y, 2.0) << names[i];
    }
    // B-V 1.5 against -0.03: the red supergiant against the blue one.
    EXPECT_GT(spots[0].red / spots[0].blue, 1.15 * spots[1].red / spots[1].blue);
    EXPECT_GT(spots[0].red, spots[0].blue);
    EXPECT_GT(spots[1].blue, spots[1].red);
    // A dark sky between them.
    EXPECT_LT(image.Luma(60, 60), 0.08f);
}

TEST_F(SkyHeadlessView, PolarisAndTheHorizonInTheNorth) {
    const auto expected = Reference("0", "28", {kPolaris});
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_NEAR(expected[0].altitude, 52.0, 0.1);
    const Image image = Shoot("0,28", "north", kUtc, AppTestSupport::kFadedInFrames);
    ASSERT_EQ(image.width, kWidth);
    const Spot polaris = Measure(image, expected[0].x, expected[0].y);
    ASSERT_TRUE(polaris.found);
    EXPECT_NEAR(polaris.x, expected[0].x, 2.0);
    EXPECT_NEAR(polaris.y, expected[0].y, 2.0);
    // Altitude 0 at azimuth 0, 28 degrees below the centre of a 90 degree wide pinhole.
    const double focal = kWidth / 2.0 / std::tan(45.0 * 3.141592653589793 / 180.0);
    const double horizonY = kHeight / 2.0 + focal * std::tan(28.0 * 3.141592653589793 / 180.0);
    double sum = 0, weighted = 0;
    for (int y = int(horizonY) - 20; y <= int(horizonY) + 20 && y < kHeight; ++y) {
        const float g = image.At(kWidth / 2, y, 2), r = image.At(kWidth / 2, y, 1);
        // The ring's green stands out of the sky and the stars by at least a tenth.
        const double w = std::max(0.0f, g - r - 0.1f);
        sum += w;
        weighted += w * (y + 0.5);
    }
    ASSERT_GT(sum, 0.05) << "no horizon ring near row " << horizonY;
    EXPECT_NEAR(weighted / sum, horizonY, 2.0);
    // The letter "N" stands on the ring at azimuth 0: its red glyph centred on the column.
    double letter = 0, letterX = 0;
    int top = kHeight;
    for (int y = int(horizonY) - 50; y < int(horizonY); ++y)
        for (int x = kWidth / 2 - 40; x <= kWidth / 2 + 40; ++x) {
            const double w = std::max(0.0f, image.At(x, y, 1) - image.At(x, y, 2) - 0.2f);
            if (w <= 0) continue;
            letter += w;
            letterX += w * (x + 0.5);
            top = std::min(top, y);
        }
    ASSERT_GT(letter, 1.0) << "no \"N\" above the ring";
    EXPECT_NEAR(letterX / letter, kWidth / 2.0, 3.0);
    EXPECT_LT(horizonY - top, 40.0);
}

} // namespace

namespace {

// Noon in January: the Sun about 16 degrees up lights the dome; the ground half stays dark.
TEST_F(SkyHeadlessView, TheDomeBrightensByDay) {
    const Image day = Shoot("180,20", "day", "2026-01-15T12:00:00Z");
    ASSERT_EQ(day.width, kWidth);
    const float sky = day.Luma(kWidth / 2, 100);
    EXPECT_GT(sky, 0.5f);
    EXPECT_GT(day.At(kWidth / 2, 100, 3), day.At(kWidth / 2, 100, 1) + 0.2f);
    // Below the horizon (20 degrees under the centre) the water, darker than the sky and not its blue.
    const int x = kWidth / 2 + 7, y = kHeight - 3;
    EXPECT_LT(day.Luma(x, y), 0.85f * sky);
    EXPECT_GT(day.Luma(x, y), 0.05f);
    EXPECT_LT(day.At(x, y, 3) - day.At(x, y, 1), day.At(kWidth / 2, 100, 3) - day.At(kWidth / 2, 100, 1) - 0.1f);
}

// Canopus never rises at Greenwich; the ground covers it at 14.6 degrees below the
// horizon while Sirius shines above.
TEST_F(SkyHeadlessView, TheGroundHidesWhatIsBelowTheHorizon) {
    const auto expected = Reference("178", "10", {kCanopus, kSirius});
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_LT(expected[0].altitude, -10.0);
    const Image image = Shoot("178,10", "ground");
    ASSERT_EQ(image.width, kWidth);
    EXPECT_TRUE(Measure(image, expected[1].x, expected[1].y).found) << "Sirius";
    EXPECT_FALSE(Measure(image, expected[0].x, expected[0].y, 6).found) << "Canopus shows through the ground";
}

} // namespace
