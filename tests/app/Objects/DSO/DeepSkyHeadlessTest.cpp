#include "platform/Bundles/AssetBundle.h"
#include "platform/Rendering/ImageDecoder.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "platform/Rendering/Texture2D.h"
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

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kPlace = "40.0,-74.0";
// Catalogue directions (hours, degrees) of the Andromeda galaxy (a galaxy model) and the Orion nebula (a picture).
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

std::vector<uint8_t> FlatPng(Engine::Color color) {
    Engine::Texture2D t(16, 16, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.SetPixel(x, y, color);
    return t.EncodeToPNG();
}

// A small deep-sky pack: the spiral galaxy mesh is a cloud of red points all at the model's
// centre, and the Orion nebula's picture (under its main tag) is flat green under a full alpha mask.
void InstallFixturePack(const fs::path& home) {
    const fs::path pack = home / "data" / "Storage" / "NXStore.DSO" / "DSO";
    Engine::Mesh point("Galaxy_Sb");
    // As many points as a generated cloud has, so they share its light as a real cloud's do.
    constexpr int kPoints = 4000;
    std::vector<Engine::Vector3> vertices(4 * kPoints), normals(4 * kPoints, Engine::Vector3(1, 0, 0));
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i < kPoints; ++i) {
        uv.insert(uv.end(), {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
        triangles.insert(triangles.end(), {4 * i, 4 * i + 2, 4 * i + 1, 4 * i + 2, 4 * i + 3, 4 * i + 1});
    }
    point.SetVertices(vertices);
    point.SetNormals(normals);
    point.SetColors(std::vector<Engine::Color>(4 * kPoints, Engine::Color(1, 0, 0, 1)));
    point.SetUV(uv);
    point.SetTriangles(triangles);
    // The loader looks for mesh bundles in a "Mesh" folder beside the asset name's own.
    WriteBytes(pack / "Mesh" / "Mesh" / "Galaxy_Sb.mesh", Engine::MeshFile::Write(point));
    PackOne(pack / "Mesh" / "Mesh", "Galaxy_Sb", "Mesh", "Galaxy_Sb.mesh");
    WriteBytes(pack / "Main" / "GreatOrionNebula.png", FlatPng(Engine::Color(0, 1, 0, 1)));
    PackOne(pack / "Main", "GreatOrionNebula", "Texture2D", "GreatOrionNebula.png");
    WriteBytes(pack / "Alpha" / "GreatOrionNebula.png", FlatPng(Engine::Color(1, 1, 1, 1)));
    PackOne(pack / "Alpha", "GreatOrionNebula", "Texture2D", "GreatOrionNebula.png");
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

TEST_F(DeepSkyHeadless, TheAndromedaGalaxyIsDrawnWhereErfaPutsIt) {
    const std::string utc = "2026-10-15T03:00:00Z";
    const auto [az, alt] = AzAlt(utc, kM31Ra, kM31Dec);
    const Image image = Shoot(home_, utc, az, alt, 8, "m31");
    double cx = 0, cy = 0;
    ASSERT_GT(Centroid(image, 0, cx, cy), 20) << "the galaxy's model is not drawn";
    EXPECT_NEAR(cx, kWidth / 2.0, 2.0);
    EXPECT_NEAR(cy, kHeight / 2.0, 2.0);
}

TEST_F(DeepSkyHeadless, TheOrionNebulaIsAPointThatBecomesItsPictureAsTheViewZoomsIn) {
    const std::string utc = "2026-01-15T03:00:00Z";
    const auto [az, alt] = AzAlt(utc, kM42Ra, kM42Dec);
    double cx = 0, cy = 0;
    EXPECT_EQ(Centroid(Shoot(home_, utc, az, alt, 20, "m42-wide"), 1, cx, cy), 0) << "a picture at a wide field";
    const Image close = Shoot(home_, utc, az, alt, 4, "m42-close");
    ASSERT_GT(Centroid(close, 1, cx, cy), 1000) << "the picture is not drawn";
    EXPECT_NEAR(cx, kWidth / 2.0, 2.0);
    EXPECT_NEAR(cy, kHeight / 2.0, 2.0);
}

} // namespace
