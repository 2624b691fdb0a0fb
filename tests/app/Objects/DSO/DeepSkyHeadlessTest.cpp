#include "platform/Bundles/AssetBundle.h"
#include "platform/Rendering/ImageDecoder.h"
#include "platform/Rendering/Texture2D.h"
#include "tests/app/HeadlessApp.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kPlace = "40.0,-74.0";
// Catalogue directions (hours, degrees) of the Andromeda galaxy and the Orion nebula: both ship
// with a picture, so both are drawn from it rather than from a model.
constexpr double kM31Ra = 0.712313826024431, kM31Dec = 41.2687474558366;
constexpr double kM42Ra = 5.58813976001344, kM42Dec = -5.39109990151598;

// The decoder's rows hold alpha, red, green and blue.
struct Image : AppTestSupport::Picture {
    // Channel 0 red, 1 green, 2 blue.
    int At(int x, int y, int c) const { return argb[(static_cast<size_t>(y) * width + x) * 4 + 1 + c]; }
};

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void PackOne(const fs::path& folder, const std::string& name, const std::string& type, const std::string& file) {
    std::string error;
    ASSERT_TRUE(Engine::AssetBundle::Pack((folder / (name + "." + Engine::AssetBundleExtension)).string(),
                                          {{name, type, file}}, folder.string(), &error))
        << error;
}

// Black but for a block of `color` at the middle sixteenth of each side: the texel
// the picture's quad puts on the object's own direction lies at its centre.
std::vector<uint8_t> MarkedPng(Engine::Color color) {
    Engine::Texture2D t(64, 64, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool mark = x >= 30 && x < 34 && y >= 30 && y < 34;
            t.SetPixel(x, y, mark ? color : Engine::Color(0, 0, 0, 1));
        }
    return t.EncodeToPNG();
}

std::vector<uint8_t> FlatPng(Engine::Color color) {
    Engine::Texture2D t(16, 16, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.SetPixel(x, y, color);
    return t.EncodeToPNG();
}

void InstallPicture(const fs::path& pack, const std::string& tag, Engine::Color color) {
    WriteBytes(pack / "Main" / (tag + ".png"), MarkedPng(color));
    PackOne(pack / "Main", tag, "Texture2D", tag + ".png");
    WriteBytes(pack / "Alpha" / (tag + ".png"), FlatPng(Engine::Color(1, 1, 1, 1)));
    PackOne(pack / "Alpha", tag, "Texture2D", tag + ".png");
}

// A small deep-sky pack: the Andromeda galaxy's picture (under its main tag) is marked red at its middle
// and the Orion nebula's green. Their sizes come from the shipped picture parameters.
void InstallFixturePack(const fs::path& home) {
    const fs::path pack = home / "data" / "Storage" / "NXStore.DSO" / "DSO";
    InstallPicture(pack, "AndromedaGalaxy", Engine::Color(1, 0, 0, 1));
    InstallPicture(pack, "GreatOrionNebula", Engine::Color(0, 1, 0, 1));
}

// Observed azimuth and altitude of a direction, from erfa.
std::pair<double, double> AzAlt(const std::string& utc, double ra, double dec) {
    std::ostringstream command;
    command.precision(12);
    command << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Objects/DSO/dso_view_reference.py 40.0 -74.0 " << utc
            << " " << ra << " " << dec;
    int status = 0;
    std::istringstream out(CatalogTestSupport::RunShell(command.str(), status));
    double az = 0, alt = 0;
    out >> az >> alt;
    EXPECT_EQ(status, 0);
    return {az, alt};
}

Image Shoot(const fs::path& home, const std::string& utc, double az, double alt, double fov, const std::string& name) {
    const fs::path png = fs::temp_directory_path() / ("noctilo-dso-" + name + ".png");
    std::ostringstream view;
    view.precision(10);
    view << az << "," << alt << "," << fov;
    Image image;
    static_cast<AppTestSupport::Picture&>(image) = AppTestSupport::RunHeadless(
        home, png, kWidth, kHeight, std::string("--location ") + kPlace + " --utc " + utc + " --view " + view.str(),
        nullptr, AppTestSupport::kFadedInFrames);
    return image;
}

// Weighted centre of the pixels where one channel stands out of the other two; count of them.
int Centroid(const Image& image, int channel, double& cx, double& cy) {
    double sx = 0, sy = 0, sw = 0;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int a = image.At(x, y, (channel + 1) % 3), b = image.At(x, y, (channel + 2) % 3);
            const int excess = image.At(x, y, channel) - std::max(a, b);
            if (excess < 25) continue;
            ++n;
            sx += excess * (x + 0.5), sy += excess * (y + 0.5), sw += excess;
        }
    if (sw > 0) cx = sx / sw, cy = sy / sw;
    return n;
}

class DeepSkyHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue; run scripts/setup to fetch the inputs, then build";
        // One home per test: ctest runs them side by side.
        home_ = fs::temp_directory_path() /
                (std::string("noctilo-dso-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        InstallFixturePack(home_);
    }
    void TearDown() override { fs::remove_all(home_); }
    fs::path home_;
};

struct Centred {
    const char* name;
    std::string utc;
    double ra, dec, fov;
    int channel, minPixels;
};

// The middle of each object's picture is drawn where erfa puts the object when the view is aimed there.
TEST_F(DeepSkyHeadless, EachObjectIsDrawnWhereErfaPutsIt) {
    const Centred cases[] = {
        {"m31-picture", "2026-10-15T03:00:00Z", kM31Ra, kM31Dec, 8, 0, 200},
        {"m42-picture", "2026-01-15T03:00:00Z", kM42Ra, kM42Dec, 2, 1, 2000},
    };
    for (const Centred& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [az, alt] = AzAlt(c.utc, c.ra, c.dec);
        const Image image = Shoot(home_, c.utc, az, alt, c.fov, c.name);
        double cx = 0, cy = 0;
        EXPECT_GT(Centroid(image, c.channel, cx, cy), c.minPixels) << "not drawn";
        EXPECT_NEAR(cx, kWidth / 2.0, 2.0);
        EXPECT_NEAR(cy, kHeight / 2.0, 2.0);
    }
}

TEST_F(DeepSkyHeadless, TheOrionNebulaIsAPointThatBecomesItsPictureAsTheViewZoomsIn) {
    const std::string utc = "2026-01-15T03:00:00Z";
    const auto [az, alt] = AzAlt(utc, kM42Ra, kM42Dec);
    double cx = 0, cy = 0;
    EXPECT_EQ(Centroid(Shoot(home_, utc, az, alt, 20, "m42-wide"), 1, cx, cy), 0) << "a picture at a wide field";
    EXPECT_GT(Centroid(Shoot(home_, utc, az, alt, 2, "m42-close"), 1, cx, cy), 2000) << "the picture is not drawn";
}

// With the pack the build ships, the Orion nebula's own photograph fills the middle of a 2° view:
// a dark field with only stars lights well under 1% of it.
TEST_F(DeepSkyHeadless, TheShippedOrionPictureFillsTheCloseView) {
    const fs::path home = home_ / "shipped";
    fs::create_directories(home);
    const std::string utc = "2026-01-15T03:00:00Z";
    const auto [az, alt] = AzAlt(utc, kM42Ra, kM42Dec);
    const Image image = Shoot(home, utc, az, alt, 2, "m42-shipped");
    int lit = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x)
            lit += std::max({image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)}) >= 50;
    EXPECT_GT(lit, kWidth * kHeight / 4 / 10) << "the picture is missing or a dot";
}

// Selected and opened, the Andromeda galaxy's card shows its shipped photograph under the card's
// bars: a bright core where the close view centres the galaxy, its disc lighting the middle.
TEST_F(DeepSkyHeadless, TheAndromedaGalaxysCardShowsItsPicture) {
    const fs::path home = home_ / "shipped";
    fs::create_directories(home);
    const std::string utc = "2026-10-15T03:00:00Z";
    const auto [az, alt] = AzAlt(utc, kM31Ra, kM31Dec);
    std::ostringstream options;
    options << "--location " << kPlace << " --utc " << utc << " --view " << az << "," << alt
            << ",60 --select AndromedaGalaxy --info 1";
    std::string out;
    Image card;
    static_cast<AppTestSupport::Picture&>(card) = AppTestSupport::RunHeadless(
        home, fs::temp_directory_path() / "noctilo-dso-m31-card.png", kWidth, kHeight, options.str(), &out, 240);
    ASSERT_EQ(card.width, kWidth);
    EXPECT_NE(out.find("OpenInfo: 4|255"), std::string::npos) << out;
    double sx = 0, sy = 0;
    int core = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int r = card.At(x, y, 0), g = card.At(x, y, 1), b = card.At(x, y, 2);
            // The card's text is white too, but lies on its bars, away from the middle.
            const bool middle = std::abs(x - kWidth / 2) < 300 && std::abs(y - kHeight / 2) < 250;
            if (middle && r + g + b >= 3 * 200) ++core, sx += x + 0.5, sy += y + 0.5;
            if (std::abs(x - kWidth / 2) < 200 && std::abs(y - kHeight / 2) < 150) lit += std::max({r, g, b}) >= 50;
        }
    ASSERT_GT(core, 500) << "no galaxy core in the close view";
    // The photograph's core, not the catalogue's point: a few pixels' leeway.
    EXPECT_NEAR(sx / core, kWidth / 2.0, 8.0);
    EXPECT_NEAR(sy / core, kHeight / 2.0, 8.0);
    EXPECT_GT(lit, 400 * 300 / 4) << "the disc does not fill the middle: a point, not the picture";
}

} // namespace
