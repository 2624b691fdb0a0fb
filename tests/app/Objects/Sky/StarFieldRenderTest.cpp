/*
 * Draws the prepared star field through a graphics device and measures the pixels against
 * positions and sizes worked out separately. Draw builds the scene, steps the player and returns
 * the picture; it also sets field and tanHalfHeight, so it must run before a test reads either.
 * Expected turns a star's coordinates into a pixel position, and Measure finds the centre and
 * colour of the light there. The last case checks meshes and active flags in place of pixels.
 */
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/StarFieldBuilder.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

using namespace Morvane;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr int kW = 1920, kH = 1080;

struct Probe {
    const char* name;
    double ra, dec; // J2000, hours and degrees
};

// Where a star lands for a view centred on (ra0, 0) with north up, by the plain
// gnomonic projection (east to the left, as seen from inside the sphere).
std::pair<double, double> Expected(const Probe& p, double ra0, double tanHalfHeight) {
    // Hours times 15 give degrees. Betelgeuse seen from ra0 = 5.6 is 4.79 degrees to the east; a
    // tanHalfHeight of 0.364 then makes k about 1484 and puts the star near pixel (836, 734).
    const double da = (p.ra - ra0) * 15.0 * kDeg, d = p.dec * kDeg;
    const double cosc = std::cos(d) * std::cos(da);
    const double x = std::cos(d) * std::sin(da) / cosc, y = std::sin(d) / cosc;
    const double k = kH / 2.0 / tanHalfHeight;
    // Right ascension grows to the east, which lies to the left, hence the minus on x. y grows
    // upwards, matching the bottom-first rows that Draw returns.
    return {kW / 2.0 - x * k, kH / 2.0 + y * k};
}

class StarFieldRender : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest still calls TearDown after a skip, so TearDown must not rely on device,
        // renderer or target being set.
        if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/StarsIndex.bytes"))
            GTEST_SKIP() << "the prepared star field was not generated (catalogue inputs missing)";
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kW, kH);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kW, kH, 24);
    }
    void TearDown() override {
        player.SetRenderer(nullptr);
        player.Quit();
        Engine::Screen::ResetForTests();
        Engine::Resources::Reset();
    }

    // Draws the whole star field for a view and returns the picture, bottom row first.
    std::vector<Engine::Color32> Draw(double ra0, double universalFov, const char* png,
                                      std::optional<float> starScale = std::nullopt) {
        auto* rig = Engine::SceneObject::Create("Sky");
        auto* viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
        auto* camera = Engine::SceneObject::Create("StarCamera", rig)->AddComponent<Engine::Camera>();
        camera->SetTargetTexture(target);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        viewer->StarCamera = camera;
        viewer->SetUniversalFieldOfView(universalFov);
        // The pole serves as the up direction; for a centre on the equator it is perpendicular to
        // the line of sight.
        const Engine::Vector3 centre = Sky::StarQuad::Direction(ra0, 0.0), pole = Sky::StarQuad::Direction(0.0, 90.0);
        viewer->SetRotation(MathLib::QuaternionD::LookRotation(MathLib::Vector3D(centre), MathLib::Vector3D(pole)));
        field = Noctilo::StarFieldBuilder::Build(rig);
        field->SetStarParameters(0.5f, starScale.value_or(viewer->Scale()));
        // mvp1 is static and takes a snapshot of the viewer's matrices, so it must be set after
        // the field of view and rotation and before the player steps.
        Sky::StarsScript::mvp1 = viewer->StarProjection() * viewer->StarWorldToCamera();
        tanHalfHeight = viewer->Tan();
        player.Step();
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kW, kH);
        TestSupport::WritePng(png, pixels, kW, kH);
        return pixels;
    }

    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
    Engine::HeadlessPlayer player;
    Noctilo::NoctiloStarsScript* field = nullptr;
    double tanHalfHeight = 1.0;
};

// During the scan the fields are running sums; dividing by weight turns position and colour into
// averages, while weight stays the total.
struct Blob {
    double x = 0, y = 0, red = 0, blue = 0, weight = 0;
};

// Luminance-weighted centre and colour of what lies within `r` pixels of (x, y).
Blob Measure(const std::vector<Engine::Color32>& px, double x, double y, int r) {
    Blob b;
    for (int j = int(y) - r; j <= int(y) + r; ++j)
        for (int i = int(x) - r; i <= int(x) + r; ++i) {
            if (i < 0 || j < 0 || i >= kW || j >= kH) continue;
            const Engine::Color32 c = px[size_t(j) * kW + size_t(i)];
            // The plain sum of the channels, 0 to 765; black pixels add nothing and do not pull
            // the centre.
            const double w = c.r + c.g + c.b;
            // Half a pixel is added because pixel i covers i to i + 1 and Expected works in
            // continuous coordinates.
            b.x += w * (i + 0.5), b.y += w * (j + 0.5), b.red += c.r * w, b.blue += c.b * w, b.weight += w;
        }
    if (b.weight > 0) b.x /= b.weight, b.y /= b.weight, b.red /= b.weight, b.blue /= b.weight;
    return b;
}

TEST_F(StarFieldRender, OrionsBrightStarsSitWhereTheSkyPutsThemInTheirColours) {
    const Probe betelgeuse{"Betelgeuse", 5.919529, 7.406944}, rigel{"Rigel", 5.242298, -8.201639};
    const auto px = Draw(5.6, 40.0, "starfield-orion.png");
    Blob seen[2];
    int i = 0;
    for (const Probe& p : {betelgeuse, rigel}) {
        auto [x, y] = Expected(p, 5.6, tanHalfHeight);
        Blob b = Measure(px, x, y, 12);
        // Checked first, because a window without light would report its centre as (0, 0).
        ASSERT_GT(b.weight, 2000) << p.name << " not drawn near " << x << ", " << y;
        EXPECT_NEAR(b.x, x, 2.0) << p.name;
        EXPECT_NEAR(b.y, y, 2.0) << p.name;
        seen[i++] = b;
    }
    EXPECT_GT(seen[0].red, seen[0].blue) << "Betelgeuse should look red";
    EXPECT_GT(seen[1].blue, seen[1].red) << "Rigel should look blue";
    // Empty sky between the stars stays black.
    EXPECT_EQ(Measure(px, 60, 60, 3).weight, 0.0);
}

TEST_F(StarFieldRender, ADrawnDiscIsAsWideAsTheStarsVisualRadius) {
    const Probe rigel{"Rigel", 5.242298, -8.201639};
    // Sized as at scale 0, where only the coloured buffers show, so nothing else touches the disc.
    const auto px = Draw(5.242298, 40.0, "starfield-rigel.png", 0.0f);
    const auto [x, y] = Expected(rigel, 5.242298, tanHalfHeight);
    // Rigel is found by its direction among the coloured buffers.
    int rigelId = -1;
    float rigelMagnitude = 0.0f;
    for (const auto& [id, slot] : field->bufferMap) {
        const int b = Sky::StarQuad::BufferOf(slot), k = Sky::StarQuad::IndexOf(slot);
        if (b > 1) continue;
        // A star takes four vertices, so star k starts at 4k, and the first of them holds the
        // star's direction. On the unit sphere the 1e-4 below is about 0.006 degrees.
        const Engine::Vector3 d = field->starMeshes[size_t(b)]->vertices()[size_t(k) * 4];
        if ((d - Sky::StarQuad::Direction(rigel.ra, rigel.dec)).magnitude() < 1e-4f) {
            rigelId = id;
            rigelMagnitude = *field->MagnitudeAt(b, k);
        }
    }
    ASSERT_NE(rigelId, -1);
    const float expected = field->StarVisualRadius(rigelId, rigelMagnitude);
    ASSERT_GT(expected, 4.0f);
    // The sprite ends where its disc does: the lit run from the centre outwards; of the two
    // sides the shorter, since a neighbour's glow may touch the other.
    const size_t row = size_t(y) * kW;
    int left = int(x), right = int(x);
    while (left > 0 && px[row + size_t(left - 1)].r > 0) --left;
    while (right < kW - 1 && px[row + size_t(right + 1)].r > 0) ++right;
    // left is the left edge of its pixel, right + 1 the right edge of the other: with x = 960,
    // left 952 and right 967, both sides measure 8.
    EXPECT_NEAR(std::min(x - left, right + 1 - x), expected, 1.0);
}

TEST_F(StarFieldRender, ZoomedOutOnlyTheColouredBuffersDrawAndTheLimitHidesTheFaintest) {
    Draw(5.6, 90.0, "starfield-wide.png");
    // At scale 0 the small chain's radius is nothing: those buffers are hidden.
    for (size_t b = 2; b < 9; ++b) EXPECT_FALSE(field->stars[b]->sceneObject()->activeSelf()) << b;
    const float faintest = Sky::StarMesh::MagnitudeLimit(field->stars[0]->limit);
    // The magnitude follows from the limit as (20 - limit) / 2.5; a limit of 5 would mean
    // magnitude 6.
    EXPECT_NEAR(faintest, (20.0 - Sky::StarsScript::Limit(0, 0.5f, 0.0f)) / 2.5, 1e-5);
    for (size_t b = 0; b < 2; ++b) {
        const auto& mesh = *field->starMeshes[b];
        const int drawn = mesh.drawnIndexCount(0);
        ASSERT_GT(drawn, 1000) << b;
        // drawn counts stars here, and the z of a normal carries the magnitude. With the brightest
        // stored first, both sides of the cut are enough to check: the last star drawn is under
        // the limit, the next at or over it.
        EXPECT_LT(mesh.normals()[size_t(drawn - 1) * 4].z, faintest);
        if (drawn < field->starCounts[b]) {
            EXPECT_GE(mesh.normals()[size_t(drawn) * 4].z, faintest);
        }
    }
}

} // namespace
