// The Sun through its own templates, drawn by the GPU: the limb-darkened
// disc with its crown, corona, prominences and flare chain, by day, at
// sunset and behind the Moon in a total eclipse. The Sun stands at its mean
// distance with its real radius (Earth radii), a third of the picture high.
// The pictures are written to the working folder for review.
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Physics/SphereCollider.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Effects/Flares.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Surface/BaseStarBody.h"
#include "sky/Objects/Solar/Surface/CoronaSurface.h"
#include "sky/Objects/Solar/Surface/ProManager.h"
#include "sky/Objects/Solar/Surface/ProminencesSurface.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace SurfaceFixture;

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr float kSunDistance = 23455; // Earth radii, 1 au
constexpr float kSunRadius = 109.08f; // Earth radii
constexpr float kFieldDegrees = 1.6f; // vertical: the disc fills a third of it

struct SunRender : BodyTest {
    SunRender() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kWidth, kHeight);
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance(); // the loaders report through it
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kWidth, kHeight, 24);
        viewer->radius = kSunRadius;
        viewer->pixels = kHeight / 3.0f;
    }
    ~SunRender() override {
        player.SetRenderer(nullptr);
        player.Quit(); // before the dispatcher goes
        Morvane::Dispatcher::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
        Engine::Shader::SetGlobalFloat("_SkyDayAlpha", 0);
    }

    bool Built() const {
        return !Engine::Resources::Find("Planets/Main/Sun00").empty() &&
               !Engine::Resources::Find("Stars/Corona/Noise").empty();
    }

    // The Sun's body from its template, straight ahead of the camera at the origin.
    BaseStarBody* MakeSun() {
        auto sun = SolarTestSupport::Body(0, SkyObjectType::Planet, SolarTestSupport::At({0, 0, kSunDistance}), 695700);
        sun->name = "Sun";
        Engine::SceneObject* node = Engine::Instantiate(Engine::Template::Load("Prefabs/Solar/Sun"));
        if (!node) return nullptr;
        node->transform()->SetPosition(Engine::Vector3(0, 0, kSunDistance));
        auto* body = node->GetComponent<BaseStarBody>();
        body->Init(sun, time, viewer, info, "Sun");
        // A loader of the test's own: no queue left over by others.
        for (auto* l : node->GetComponentsInChildren<Morvane::LodResourceLoaderObject>(true)) l->loader = &ownLoader;
        for (auto* l : node->GetComponentsInChildren<Morvane::TemplateResourceLoaderObject>(true))
            l->loader = &ownLoader;
        body->IsVisible(true);
        return body;
    }

    // A flat black Moon of the given apparent radius (of the Sun's) and offset (of the Sun's radius) in x.
    Engine::SceneObject* MakeMoon(float apparent, float offset) {
        constexpr float kMoonDistance = 60.3f;
        const float r = kSunRadius * apparent * kMoonDistance / kSunDistance;
        auto* moon = Engine::SceneObject::Create("Moon");
        moon->transform()->SetPosition(
            Engine::Vector3(offset * kSunRadius * kMoonDistance / kSunDistance, 0, kMoonDistance));
        moon->transform()->SetLocalScale(Engine::Vector3(r, r, r));
        moon->AddComponent<Engine::MeshFilter>()->SetSharedMesh(SphereMesh::Build(32, 64));
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
        material->SetColor("_Color", Engine::Color(0.02f, 0.02f, 0.025f, 1));
        moon->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        moon->AddComponent<Engine::SphereCollider>()->radius = 1;
        return moon;
    }

    std::vector<Engine::Color32> Draw(const char* png, Engine::Color sky, float dayAlpha, int frames) {
        Engine::Shader::SetGlobalFloat("_SkyDayAlpha", dayAlpha);
        auto* cam = Engine::SceneObject::Create("ObserverCamera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(sky);
        cam->SetFieldOfView(kFieldDegrees);
        cam->SetAspect(static_cast<float>(kWidth) / kHeight);
        cam->SetNearClipPlane(1);
        cam->SetFarClipPlane(kSunDistance * 2);
        for (int i = 0; i < frames; ++i) player.Step(0.05);
        auto pixels = device->ReadPixels(target, 0, 0, kWidth, kHeight);
        TestSupport::WritePng(png, pixels, kWidth, kHeight);
        Engine::Object::DestroyImmediate(cam->sceneObject());
        return pixels;
    }

    static double Brightness(const Engine::Color32& p) { return (p.r + p.g + p.b) / 3.0; }
    // Mean brightness of the pixels between two radii (in Sun radii) of the picture's centre.
    static double Annulus(const std::vector<Engine::Color32>& px, float from, float to) {
        const double rPixels = kHeight / 6.0; // the disc is a third of the height
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double r = std::hypot(x - kWidth / 2.0 + 0.5, y - kHeight / 2.0 + 0.5) / rPixels;
                if (r < from || r >= to) continue;
                sum += Brightness(px[static_cast<size_t>(y) * kWidth + x]);
                ++n;
            }
        return n ? sum / n : 0;
    }

    std::shared_ptr<ScriptedViewer> viewer = std::make_shared<ScriptedViewer>();
    Morvane::LodResourceLoader ownLoader;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

TEST_F(SunRender, ByDayAtSunsetAndInATotalEclipse) {
    if (!Built()) GTEST_SKIP() << "the Sun's pictures were not generated";
    BaseStarBody* sun = MakeSun();
    ASSERT_TRUE(sun);
    // Let the surfaces load and show, and the crown and prominences fade in.
    const auto day = Draw("sun_day.png", Engine::Color(0.33f, 0.52f, 0.85f, 1), 1, 40);
    {
        // By day, from 1 au, the flares stand at the table's opacity.
        auto* flares = sun->GetComponent<Flares>();
        ASSERT_TRUE(flares && flares->material);
        const float expected = Flares::GetOpacityAndSizeByParam(Flares::DefaultVisibility(), kSunDistance).first;
        EXPECT_NEAR(flares->material->GetFloat("_Opacity"), expected, 1e-4f);
    }
    auto* corona = dynamic_cast<CoronaSurface*>(sun->GetSurface("Corona"));
    auto* prominences = dynamic_cast<ProminencesSurface*>(sun->GetSurface("Prominences"));
    ASSERT_TRUE(corona && prominences);
    EXPECT_TRUE(sun->GetSurface("Sun2")->IsReady());
    EXPECT_TRUE(prominences->pro);
    EXPECT_TRUE(prominences->prominenceShouldBeActive); // a third of the screen
    // The limb is darker than the centre; the day sky stays blue well outside the disc.
    const double centre = Annulus(day, 0, 0.3f), limb = Annulus(day, 0.9f, 0.97f);
    EXPECT_GT(centre, 200);
    EXPECT_LT(limb, 0.85 * centre);
    // Round, a third of the picture high: the disc's extent across and up.
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (day[static_cast<size_t>(y) * kWidth + x].r > 200 && day[static_cast<size_t>(y) * kWidth + x].b < 235)
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                top = std::max(top, y);
    EXPECT_NEAR(top - bottom + 1, kHeight / 3.0, 6);
    EXPECT_NEAR(right - left + 1, kHeight / 3.0, 6);
    const auto& corner = day[static_cast<size_t>(10) * kWidth + 10];
    EXPECT_GT(corner.b, corner.r);

    for (const auto& [name, surface] : sun->Surfaces())
        if (surface && name == "Sun2") surface->mainColor = Engine::Color(1, 0.62f, 0.38f, 1);
    const auto sunset = Draw("sun_sunset.png", Engine::Color(0.55f, 0.3f, 0.22f, 1), 0.35f, 4);
    EXPECT_GT(Annulus(sunset, 0, 0.3f), 120);

    for (const auto& [name, surface] : sun->Surfaces())
        if (surface && name == "Sun2") surface->mainColor = Engine::Color(1, 1, 1, 1);
    Engine::SceneObject* moon = MakeMoon(1.04f, 0.0f);
    const auto eclipse = Draw("sun_eclipse.png", Engine::Color(0.02f, 0.025f, 0.05f, 1), 0, 8);
    // The disc is covered; the corona shines around it and fades outwards.
    const double covered = Annulus(eclipse, 0, 0.95f), inner = Annulus(eclipse, 1.06f, 1.3f),
                 outer = Annulus(eclipse, 2.2f, 2.6f);
    EXPECT_LT(covered, 12);
    EXPECT_GT(inner, 3 * covered + 10);
    EXPECT_GT(inner, outer);
    // The Moon's collider stands before the Sun: the flare chain has faded out.
    auto* flares = sun->GetComponent<Flares>();
    ASSERT_TRUE(flares && flares->material);
    EXPECT_EQ(flares->material->GetFloat("_Opacity"), 0.0f);
    Engine::Object::DestroyImmediate(moon);
    Engine::Object::DestroyImmediate(sun->sceneObject());
}

} // namespace
