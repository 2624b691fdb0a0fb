// Two stars of the object close-up drawn by the GPU side by side, each with
// its pole turned to the eye (where a globe's texture gathers): a hot one on
// the left, a cool one on the right, by day and in night mode. The pictures
// are written to the working folder for review.
#include "common/LOD/LodMeshAndMaterial.h"
#include "common/LOD/LodResource.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "sky/Objects/Solar/Surface/StarSurface.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

using Morvane::Sky::StarSurface;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kRadiusPx = 60;     // each disc's radius on the picture
constexpr float kOffsetPx = 160;    // each disc's centre from the picture's centre
constexpr float kDistance = 10;     // the stars before the camera
constexpr float kFieldDegrees = 20; // vertical
constexpr int kLevel = 2;

struct ShownStar : Morvane::Sky::SkyObject {
    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Star; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }
};

struct StarRender : ::testing::Test {
    StarRender() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kWidth, kHeight);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kWidth, kHeight, 24);
    }
    ~StarRender() override {
        player.SetRenderer(nullptr);
        Engine::Shader::DisableKeyword("NIGHTMODE_ON");
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    static float PixelsToUnits(float pixels) {
        const float tanHalf = std::tan(kFieldDegrees * 3.14159265f / 360);
        return pixels * kDistance * tanHalf / (kHeight / 2.0f);
    }

    // A star of the close-up, loaded as its loader would hand it over, its pole towards the camera.
    StarSurface* MakeStar(Engine::Color color, float xPixels) {
        auto* node = Engine::SceneObject::Create("InfoStar");
        auto* surface = node->AddComponent<StarSurface>();
        surface->meshRenderer = node->AddComponent<Engine::MeshRenderer>();
        surface->meshFilter = node->AddComponent<Engine::MeshFilter>();
        surface->skyObject = std::make_shared<ShownStar>();
        surface->color = color;
        surface->Size = PixelsToUnits(kRadiusPx);
        node->transform()->SetPosition(Engine::Vector3(PixelsToUnits(xPixels), 0, kDistance));
        node->transform()->SetRotation(Engine::Quaternion::AngleAxis(-90, Engine::Vector3(1, 0, 0)));
        auto shader = Engine::Shader::Find("SunSurface2");
        EXPECT_TRUE(shader);
        auto loaded = std::make_shared<Morvane::LodMeshAndMaterial>();
        loaded->LodMesh = std::make_shared<Morvane::LodResource<Engine::Mesh>>(Globe(), "mesh", kLevel);
        loaded->LodMaterial = std::make_shared<Morvane::LodResource<Engine::Material>>(
            std::make_shared<Engine::Material>(shader), "maps", kLevel);
        surface->targetLOD = kLevel;
        surface->isLoading = true;
        surface->LoadingComplete(loaded);
        return surface;
    }
    static std::shared_ptr<Engine::Mesh> Globe() { return Morvane::Sky::SphereMesh::ForLevel(kLevel); }

    std::vector<Engine::Color32> Draw(const char* png, int frames) {
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        cam->SetFieldOfView(kFieldDegrees);
        cam->SetAspect(static_cast<float>(kWidth) / kHeight);
        cam->SetNearClipPlane(1);
        cam->SetFarClipPlane(100);
        for (int i = 0; i < frames; ++i) player.Step(0.05);
        auto pixels = device->ReadPixels(target, 0, 0, kWidth, kHeight);
        TestSupport::WritePng(png, pixels, kWidth, kHeight);
        Engine::Object::DestroyImmediate(cam->sceneObject());
        return pixels;
    }

    // Each pixel between two radii (of the disc's) around a disc's centre.
    template <class Visit>
    static void Ring(const std::vector<Engine::Color32>& px, float xPixels, float from, float to, Visit visit) {
        const double cx = kWidth / 2.0 + xPixels, cy = kHeight / 2.0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / kRadiusPx;
                if (d >= from && d < to) visit(px[static_cast<size_t>(y) * kWidth + x]);
            }
    }

    // Mean colour of a ring.
    struct Mean {
        double r = 0, g = 0, b = 0;
        double Brightness() const { return (r + g + b) / 3; }
    };
    static Mean Annulus(const std::vector<Engine::Color32>& px, float xPixels, float from, float to) {
        Mean m;
        int n = 0;
        Ring(px, xPixels, from, to, [&](const Engine::Color32& p) {
            m.r += p.r, m.g += p.g, m.b += p.b;
            ++n;
        });
        if (n) m.r /= n, m.g /= n, m.b /= n;
        return m;
    }
    // The spread of a ring's brightness, as a share of its mean.
    static double Spread(const std::vector<Engine::Color32>& px, float xPixels, float from, float to) {
        const double mean = Annulus(px, xPixels, from, to).Brightness();
        double sum = 0;
        int n = 0;
        Ring(px, xPixels, from, to, [&](const Engine::Color32& p) {
            const double v = (p.r + p.g + p.b) / 3.0 - mean;
            sum += v * v;
            ++n;
        });
        return n && mean > 0 ? std::sqrt(sum / n) / mean : 0;
    }

    Engine::HeadlessPlayer player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

TEST_F(StarRender, ALuminousDiscInItsOwnColourWithAGlowAroundIt) {
    using Morvane::Sky::SkyUtils;
    StarSurface* hot = MakeStar(SkyUtils::ColorFromBV(-0.03), -kOffsetPx);
    StarSurface* cool = MakeStar(SkyUtils::ColorFromBV(1.85), kOffsetPx);
    ASSERT_TRUE(hot->IsReady() && cool->IsReady());
    ASSERT_TRUE(hot->Glow() && cool->Glow());
    const auto day = Draw("star_closeup.png", 3);
    for (const float x : {-kOffsetPx, kOffsetPx}) {
        SCOPED_TRACE(x);
        // Limb-darkened: the centre near white, the limb well below it.
        const double centre = Annulus(day, x, 0, 0.25f).Brightness();
        EXPECT_GT(centre, 180);
        EXPECT_LT(Annulus(day, x, 0.85f, 0.95f).Brightness(), 0.75 * centre);
        // No blotch where the pole faces the eye: the middle is as bright as the ring around it.
        EXPECT_GT(Annulus(day, x, 0, 0.06f).Brightness(), 0.995 * Annulus(day, x, 0.08f, 0.2f).Brightness());
        // The cells are faint at this scale.
        EXPECT_LT(Spread(day, x, 0.1f, 0.4f), 0.05);
        // The glow: light just outside the rim, falling off outwards, dark well beyond.
        const double inner = Annulus(day, x, 1.08f, 1.25f).Brightness();
        const double outer = Annulus(day, x, 1.6f, 1.9f).Brightness();
        EXPECT_GT(inner, 25);
        EXPECT_GT(outer, 2);
        EXPECT_GT(inner, 2 * outer);
        EXPECT_LT(Annulus(day, x, 2.45f, 2.6f).Brightness(), 1.5);
    }
    // Each in its own hue, deeper at the limb than at the centre.
    const Mean hotDisc = Annulus(day, -kOffsetPx, 0, 0.9f), coolDisc = Annulus(day, kOffsetPx, 0, 0.9f);
    EXPECT_GT(hotDisc.b, hotDisc.r + 25);
    EXPECT_GT(coolDisc.r, coolDisc.b + 50);
    const Mean hotLimb = Annulus(day, -kOffsetPx, 0.85f, 0.95f), hotCentre = Annulus(day, -kOffsetPx, 0, 0.25f);
    EXPECT_GT(hotLimb.b / std::max(hotLimb.r, 1.0), hotCentre.b / std::max(hotCentre.r, 1.0) + 0.3);

    // Night mode: the same light in red only.
    Engine::Shader::EnableKeyword("NIGHTMODE_ON");
    const auto night = Draw("star_closeup_night.png", 1);
    for (const float x : {-kOffsetPx, kOffsetPx}) {
        SCOPED_TRACE(x);
        const Mean disc = Annulus(night, x, 0, 0.9f), glow = Annulus(night, x, 1.08f, 1.25f);
        EXPECT_GT(disc.r, 150);
        EXPECT_LT(disc.g + disc.b, 2);
        EXPECT_GT(glow.r, 25);
        EXPECT_LT(glow.g + glow.b, 2);
    }
    Engine::Object::DestroyImmediate(hot->sceneObject());
    Engine::Object::DestroyImmediate(cool->sceneObject());
}

} // namespace
