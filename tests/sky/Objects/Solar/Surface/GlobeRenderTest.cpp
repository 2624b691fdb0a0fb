// A flattened, banded globe drawn by the GPU through the body and its surface:
// the disc keeps Jupiter's polar flattening and shows its bands along the
// central meridian. The picture is written to the working folder for review.
#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Surface/EclipseGeometry.h"
#include "sky/Objects/Solar/Surface/GlobeCap.h"
#include "sky/Objects/Solar/Surface/HaloSurface.h"
#include "sky/Objects/Solar/Surface/RingMesh.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace SurfaceFixture;

namespace {

constexpr int kSide = 640;
constexpr float kRadius = 300; // pixels: a 600 px disc

// Pale zones and darker belts by latitude, as a stand-in for the real map.
std::shared_ptr<Engine::Texture2D> Bands() {
    auto t = std::make_shared<Engine::Texture2D>(64, 128, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 128; ++y) {
        const float lat = (y / 127.0f - 0.5f) * 3.14159f;
        const float belt = 0.5f + 0.5f * std::cos(lat * 9.0f);
        const Engine::Color c(0.95f - 0.35f * belt, 0.85f - 0.4f * belt, 0.7f - 0.4f * belt, 1);
        for (int x = 0; x < 64; ++x) t->SetPixel(x, y, c);
    }
    t->Apply();
    return t;
}

// The GPU, a square target and an orthographic camera looking along +z.
struct GlobeCanvas {
    explicit GlobeCanvas(Engine::HeadlessPlayer& p) : player(p) {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kSide, kSide);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
    }
    ~GlobeCanvas() {
        player.SetRenderer(nullptr);
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    // A lit globe material over a texture.
    static std::shared_ptr<Engine::Material> Globe(std::shared_ptr<Engine::Texture2D> map, Engine::Vector4 lightDir,
                                                   float nightFloor) {
        auto shader = Engine::Shader::Find("Morvane/Planet");
        EXPECT_TRUE(shader);
        if (!shader) return nullptr;
        auto material = std::make_shared<Engine::Material>(shader);
        material->SetTexture("_MainTex", std::move(map));
        material->SetVector("_LightDir", lightDir);
        material->SetVector("_ShadowIntensity", Engine::Vector4(nightFloor, 1 - nightFloor, 0, 0));
        return material;
    }

    // `distance` sets how far the camera stands: far, the eye sees the whole disc face-on.
    std::vector<Engine::Color32> Draw(const char* png, float distance = 1000) {
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(kSide / 2.0f);
        cam->SetNearClipPlane(0.1f);
        cam->SetFarClipPlane(distance + 1000);
        cam->transform()->SetPosition(Engine::Vector3(0, 0, -distance));
        player.Step();
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kSide, kSide);
        TestSupport::WritePng(png, pixels, kSide, kSide);
        Engine::Object::DestroyImmediate(cam->sceneObject());
        return pixels;
    }

    Engine::HeadlessPlayer& player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

// The sphere as the sky's loader hands it out, so the globe is drawn as the sky
// draws it: by the camera-facing cap that stands in for the sphere.
void AsTheSkyDrawsIt(Engine::SceneObject* node, std::shared_ptr<Engine::Mesh> sphere) {
    node->AddComponent<Engine::MeshFilter>()->SetSharedMesh(sphere);
    auto* loader = node->AddComponent<Morvane::LodResourceLoaderObject>();
    loader->meshPath = "Planets/Default";
    loader->lodMesh = std::make_shared<Morvane::LodResource<Engine::Mesh>>(sphere, "Planets/Default", 2);
    GlobeCap::Attach(*loader);
}

struct GlobeRender : BodyTest {
    GlobeCanvas canvas{player};
};

TEST_F(GlobeRender, JupitersDiscIsFlattenedAndBanded) {
    auto* body = MakeBody(Planet(5), {"Solid"});
    body->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    BaseSurface* globe = body->GetSurface("Solid");
    ASSERT_TRUE(globe);
    auto material = GlobeCanvas::Globe(Bands(), Engine::Vector4(0.35f, 0.1f, -1, 0), 0.2f);
    ASSERT_TRUE(material);
    AsTheSkyDrawsIt(globe->sceneObject(), SphereMesh::Build(48, 96));
    globe->sceneObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);

    const auto px = canvas.Draw("globe_jupiter.png");
    auto lit = [&](int x, int y) {
        const auto& c = px[static_cast<size_t>(y) * kSide + x];
        return c.r + c.g + c.b > 2; // the night side keeps a faint floor
    };
    int minX = kSide, maxX = -1, minY = kSide, maxY = -1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (lit(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GT(maxX, minX);
    const double width = maxX - minX + 1, height = maxY - minY + 1;
    EXPECT_NEAR(width, 2 * kRadius, 4);
    EXPECT_NEAR(height / width, 0.935, 0.01);

    // Bands: brightness along the central meridian goes up and down several times.
    int alternations = 0, last = 0;
    const int cx = kSide / 2;
    float previous = -1;
    for (int y = minY + 10; y < maxY - 10; y += 2) {
        const auto& c = px[static_cast<size_t>(y) * kSide + cx];
        const float b = c.r + c.g + c.b;
        if (previous >= 0 && std::fabs(b - previous) > 2) {
            const int sign = b > previous ? 1 : -1;
            if (last != 0 && sign != last) ++alternations;
            last = sign;
        }
        previous = b;
    }
    EXPECT_GE(alternations, 2);
}

// The cap finds each pixel's map point itself. Turned so the map's wrap (longitude
// 180) runs slanted through the middle of the disc, over a mipmapped map bright
// there and dark half a turn away, it shows no line or speck at the wrap (a
// slanted wrap crosses pixel quads corner-wise too), and it draws what the
// sphere itself draws, to the pixel outline.
TEST_F(GlobeRender, TheCapDrawsTheSpheresPictureWithNoLineWhereTheMapWraps) {
    auto map = std::make_shared<Engine::Texture2D>(256, 128, Engine::TextureFormat::RGBA32, true);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = (x + 0.5f) / 256;
            map->SetPixel(x, y, Engine::Color(0.5f + 0.5f * std::cos(6.2831853f * u), 0.3f, 0.2f + 0.5f * y / 127, 1));
        }
    map->Apply();
    auto* globe = Engine::SceneObject::Create("Globe");
    globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    // Longitude 180 (local -x) towards the camera, which looks along +z.
    globe->transform()->SetRotation(Engine::Quaternion::Euler(0, 0, 25) * Engine::Quaternion::Euler(0, -90, 0));
    const Engine::Vector3 towardsCamera = globe->transform()->InverseTransformDirection(Engine::Vector3(0, 0, -1));
    ASSERT_LT(towardsCamera.x, -0.99f);
    auto material =
        GlobeCanvas::Globe(map, Engine::Vector4(towardsCamera.x, towardsCamera.y, towardsCamera.z, 0), 0.2f);
    ASSERT_TRUE(material);
    AsTheSkyDrawsIt(globe, SphereMesh::Build(64, 128));
    globe->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* cap = globe->GetComponent<GlobeCap>();
    const auto drawn = canvas.Draw("globe_cap_wrap.png");
    ASSERT_TRUE(cap->cap());
    EXPECT_EQ(globe->GetComponent<Engine::MeshFilter>()->sharedMesh(), cap->cap());
    EXPECT_LT(cap->cap()->GetIndices(0).size(), SphereMesh::Build(64, 128)->GetIndices(0).size() / 4);
    cap->SetEnabled(false);
    const auto sphere = canvas.Draw("globe_cap_sphere.png");
    EXPECT_NE(globe->GetComponent<Engine::MeshFilter>()->sharedMesh(), cap->cap());

    auto at = [](const std::vector<Engine::Color32>& px, int x, int y) { return px[size_t(y) * kSide + x]; };
    // Over the disc's middle, away from the poles: neighbours differ by little, where a
    // mistaken gradient takes the map's smallest level, half as red, in a line or a speck.
    int worstStep = 0;
    const int c = kSide / 2, reach = int(0.7f * kRadius);
    for (int y = c - reach; y < c + reach; ++y)
        for (int x = c - reach; x < c + reach; ++x) {
            if ((x - c) * (x - c) + (y - c) * (y - c) > reach * reach) continue;
            const int r = at(drawn, x, y).r;
            worstStep = std::max(
                {worstStep, std::abs(int(at(drawn, x + 1, y).r) - r), std::abs(int(at(drawn, x, y + 1).r) - r)});
        }
    EXPECT_LE(worstStep, 6);
    EXPECT_GT(at(drawn, kSide / 2, kSide / 2).r, 150); // the bright wrap faces the camera
    // The same picture as the sphere's: the same pixels lit, and the same colours inside.
    int onlyOne = 0, lit = 0;
    double difference = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const auto a = at(drawn, x, y), b = at(sphere, x, y);
            const bool litA = a.r + a.g + a.b > 2, litB = b.r + b.g + b.b > 2;
            onlyOne += litA != litB;
            if (!litA || !litB) continue;
            ++lit;
            difference += std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b));
        }
    ASSERT_GT(lit, 0);
    EXPECT_LT(onlyOne, 2 * 3.14159 * kRadius * 0.5); // at most half of the rim's pixels differ
    EXPECT_LT(difference / lit / 3, 1.5);
    Engine::Object::DestroyImmediate(globe);
}

// A body with neither a relief nor a night map is drawn by the shader without
// those samples, and looks the same; one with a night map keeps its lights.
TEST_F(GlobeRender, AGlobeWithoutReliefOrNightMapsLooksTheSameWithTheirSamplesLeftOut) {
    auto* globe = Engine::SceneObject::Create("Globe");
    globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    AsTheSkyDrawsIt(globe, SphereMesh::Build(48, 96));
    auto* renderer = globe->AddComponent<Engine::MeshRenderer>();
    // Lit from the side, so half the disc is night.
    auto material = GlobeCanvas::Globe(Bands(), Engine::Vector4(1, 0, -0.2f, 0), 0.2f);
    ASSERT_TRUE(material);
    renderer->SetSharedMaterial(material);
    const auto sampled = canvas.Draw("globe_all_maps.png");
    SolidSurface::MarkAbsentMaps(*material);
    EXPECT_TRUE(material->IsKeywordEnabled("NO_BUMP_MAP"));
    EXPECT_TRUE(material->IsKeywordEnabled("NO_NIGHT_MAP"));
    const auto leftOut = canvas.Draw("globe_no_maps.png");
    int worst = 0;
    for (size_t i = 0; i < sampled.size(); ++i)
        worst = std::max({worst, std::abs(int(sampled[i].r) - int(leftOut[i].r)),
                          std::abs(int(sampled[i].g) - int(leftOut[i].g)),
                          std::abs(int(sampled[i].b) - int(leftOut[i].b))});
    EXPECT_LE(worst, 2);

    auto lights = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) lights->SetPixel(x, y, Engine::Color(0.9f, 0.8f, 0.3f, 1));
    lights->Apply();
    material->SetTexture("_NightTex", lights);
    SolidSurface::MarkAbsentMaps(*material);
    EXPECT_TRUE(material->IsKeywordEnabled("NO_BUMP_MAP"));
    EXPECT_FALSE(material->IsKeywordEnabled("NO_NIGHT_MAP"));
    const auto night = canvas.Draw("globe_night_map.png");
    const size_t dark = size_t(kSide / 2) * kSide + kSide / 2 - size_t(kRadius / 2); // on the night side
    EXPECT_LT(leftOut[dark].r, 40);
    EXPECT_GT(night[dark].r, 150);
    Engine::Object::DestroyImmediate(globe);
}

// The Moon drawn as a white globe lit from the Sun's real direction: its lit
// share and bright limb against the body model and python3-ephem.
struct RealGlobe : SkyTestSupport::RealSky {
    Engine::HeadlessPlayer player;
    std::unique_ptr<GlobeCanvas> canvas;
    void SetUp() override {
        RealSky::SetUp();
        if (!IsSkipped()) canvas = std::make_unique<GlobeCanvas>(player);
    }
    void TearDown() override {
        canvas.reset();
        player.Quit();
        RealSky::TearDown();
    }
};

TEST_F(RealGlobe, TheMoonsLitShareAndBrightLimbFollowTheSun) {
    struct Case {
        const char* png;
        double jd;    // 18:00 UTC
        double ephem; // moon_phase, geocentric
    };
    const Case cases[] = {{"moon_2026-01-21.png", 2461062.25, 0.0880},
                          {"moon_2026-01-26.png", 2461067.25, 0.5653},
                          {"moon_2026-01-29.png", 2461070.25, 0.8689},
                          {"moon_2026-02-01.png", 2461073.25, 0.9992}};
    auto white = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
    white->Apply();
    auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[1]);
    for (const Case& c : cases) {
        using MathLib::Vector3D;
        const Vector3D moon = Moon().GetPosition(c.jd, *nav), sun = Sun().GetPosition(c.jd, *nav);
        const Vector3D view = (moon - nav->Position(c.jd)).normalized(), light = (sun - moon).normalized();
        const Vector3D e1 = Vector3D::Cross(Vector3D(0, 1, 0), view).normalized(), e2 = Vector3D::Cross(view, e1);
        const Engine::Vector4 local(static_cast<float>(Vector3D::Dot(light, e1)),
                                    static_cast<float>(Vector3D::Dot(light, e2)),
                                    static_cast<float>(Vector3D::Dot(light, view)), 0);
        auto* globe = Engine::SceneObject::Create("Moon");
        globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
        AsTheSkyDrawsIt(globe, SphereMesh::Build(64, 128));
        globe->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(GlobeCanvas::Globe(white, local, 0));
        const auto px = canvas->Draw(c.png);
        Engine::Object::DestroyImmediate(globe);

        double lit = 0, cx = 0, cy = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const auto& p = px[static_cast<size_t>(y) * kSide + x];
                if (p.r + p.g + p.b <= 6) continue;
                ++lit;
                cx += x - kSide / 2.0 + 0.5;
                cy += y - kSide / 2.0 + 0.5;
            }
        const double share = lit / (3.14159265358979 * kRadius * kRadius);
        EXPECT_NEAR(share, Moon().Illumination(Sun(), c.jd, *nav), 0.03) << c.png;
        EXPECT_NEAR(share, c.ephem, 0.03) << c.png;
        if (c.ephem < 0.99) { // a full disc has no limb to point with
            const double limb = std::atan2(cy, cx), towards = std::atan2(local.y, local.x);
            double off = std::fabs(limb - towards) * 180 / 3.14159265358979;
            off = std::min(off, 360 - off);
            EXPECT_LT(off, 5.0) << c.png;
        }
    }
}

// A mesh turned from the body's frame into the camera's: x along e1, y along
// e2, z along the line of sight.
void Reframe(Engine::Mesh& mesh, const MathLib::QuaternionD& body, const MathLib::Vector3D& e1,
             const MathLib::Vector3D& e2, const MathLib::Vector3D& view, float flattening) {
    auto turn = [&](Engine::Vector3 v, float yScale) {
        const MathLib::Vector3D a = body * MathLib::Vector3D(v.x, v.y * yScale, v.z);
        return Engine::Vector3(static_cast<float>(MathLib::Vector3D::Dot(a, e1)),
                               static_cast<float>(MathLib::Vector3D::Dot(a, e2)),
                               static_cast<float>(MathLib::Vector3D::Dot(a, view)));
    };
    std::vector<Engine::Vector3> vertices, normals;
    for (const auto& v : mesh.vertices()) vertices.push_back(turn(v, flattening));
    for (const auto& n : mesh.normals()) normals.push_back(turn(n, 1));
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
}

// Saturn's rings seen from Tokyo, in its real orientation: the ellipse of the
// rings alone against the ring opening, its major axis square to the projected
// pole and the face seen; then the whole planet for review.
TEST_F(RealGlobe, SaturnsRingsOpenAsTheBodyModelTurnsThem) {
    struct Case {
        const char* png;
        double jd;
        double ephemTilt; // python3-ephem earth_tilt, degrees
    };
    auto profile = std::make_shared<Engine::Texture2D>(64, 1, Engine::TextureFormat::RGBA32, false);
    for (int x = 0; x < 64; ++x) {
        const float u = x / 63.0f;
        const float gap = (u > 0.62f && u < 0.67f) ? 0.15f : 1.0f; // a dark division
        profile->SetPixel(x, 0, Engine::Color(0.9f, 0.85f, 0.75f, (0.5f + 0.5f * u) * gap));
    }
    profile->Apply();
    auto pale = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pale->SetPixel(x, y, Engine::Color(0.9f, 0.82f, 0.6f, 1));
    pale->Apply();
    auto ringShader = Engine::Shader::Find("Morvane/Ring");
    ASSERT_TRUE(ringShader);
    auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[1]);
    auto& saturn = *byId_.at(6);
    constexpr float kSaturnRadius = 130; // px: the outer edge at 2.27 radii fits
    for (const Case& c :
         {Case{"saturn_2032-10-15.png", 2463520.5, -25.70}, Case{"saturn_2025-03-23.png", 2460757.5, 0.04}}) {
        using MathLib::Vector3D;
        const Vector3D at = saturn.GetPosition(c.jd, *nav), sun = Sun().GetPosition(c.jd, *nav);
        const Vector3D view = (at - nav->Position(c.jd)).normalized();
        const Vector3D e1 = Vector3D::Cross(Vector3D(0, 1, 0), view).normalized(), e2 = Vector3D::Cross(view, e1);
        const MathLib::QuaternionD body = saturn.LocalRotation(c.jd, *nav);
        const Vector3D pole = body * Vector3D(0, 1, 0);
        const double opening = std::asin(Vector3D::Dot(-view, pole)) * 180 / 3.14159265358979;
        EXPECT_NEAR(opening, c.ephemTilt, 0.5) << c.png;
        const Vector3D toSun = (sun - at).normalized();
        const Engine::Vector4 light(static_cast<float>(Vector3D::Dot(toSun, e1)),
                                    static_cast<float>(Vector3D::Dot(toSun, e2)),
                                    static_cast<float>(Vector3D::Dot(toSun, view)), 0);
        const Engine::Vector4 north(static_cast<float>(Vector3D::Dot(pole, e1)),
                                    static_cast<float>(Vector3D::Dot(pole, e2)),
                                    static_cast<float>(Vector3D::Dot(pole, view)), 0);

        auto rings = RingMesh::Build(1.24f, 2.27f, 256);
        Reframe(*rings, body, e1, e2, view, 1);
        auto ringMaterial = std::make_shared<Engine::Material>(ringShader);
        ringMaterial->SetTexture("_MainTex", profile);
        ringMaterial->SetVector("_LightDir", light);
        ringMaterial->SetVector("_RingNormal", north);
        auto* ringNode = Engine::SceneObject::Create("Rings");
        ringNode->transform()->SetLocalScale(Engine::Vector3(kSaturnRadius, kSaturnRadius, kSaturnRadius));
        ringNode->AddComponent<Engine::MeshFilter>()->SetSharedMesh(rings);
        ringNode->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(ringMaterial);
        const auto alone = canvas->Draw("saturn_rings_alone.png");

        // The ring pixels' spread: for an affine image of a round ring the root
        // of the eigenvalue ratio is the axis ratio. The part in the planet's
        // shadow is nearly black but still ring; the face is told by the lit part.
        double n = 0, mx = 0, my = 0, sxx = 0, syy = 0, sxy = 0, south = 0, bright = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const auto& p = alone[static_cast<size_t>(y) * kSide + x];
                if (p.r + p.g + p.b <= 3) continue;
                const double dx = x - kSide / 2.0 + 0.5, dy = y - kSide / 2.0 + 0.5;
                ++n;
                mx += dx;
                my += dy;
                sxx += dx * dx;
                syy += dy * dy;
                sxy += dx * dy;
                if (p.r + p.g + p.b > 20) ++bright, south += p.b > p.r;
            }
        if (std::fabs(c.ephemTilt) > 1) {
            ASSERT_GT(n, 1000) << c.png;
            const double tr = (sxx + syy) / n, det = (sxx * syy - sxy * sxy) / (n * n);
            const double l1 = tr / 2 + std::sqrt(tr * tr / 4 - det), l2 = tr / 2 - std::sqrt(tr * tr / 4 - det);
            EXPECT_NEAR(std::sqrt(l2 / l1), std::sin(std::fabs(c.ephemTilt) * 3.14159265358979 / 180), 0.02) << c.png;
            // The major axis (eigenvector of l1) lies square to the projected pole.
            const double ax = sxy, ay = l1 * n - sxx;
            const double cosAngle = (ax * north.x + ay * north.y) / std::hypot(ax, ay) / std::hypot(north.x, north.y);
            EXPECT_LT(std::fabs(cosAngle), std::sin(2 * 3.14159265358979 / 180)) << c.png;
            EXPECT_GT(bright, 0.5 * n) << c.png;
            EXPECT_GT(south / bright, 0.9) << c.png; // seen from the south
        } else {
            // Edge on: at most 2 px across the ring's line.
            double widest = 0;
            const double ux = north.x, uy = north.y, norm = std::hypot(ux, uy);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const auto& p = alone[static_cast<size_t>(y) * kSide + x];
                    if (p.r + p.g + p.b <= 3) continue;
                    const double dx = x - kSide / 2.0 + 0.5, dy = y - kSide / 2.0 + 0.5;
                    widest = std::max(widest, std::fabs(dx * ux + dy * uy) / norm);
                }
            EXPECT_LE(2 * widest, 2.0 + 1.0) << c.png; // pixel centres on both sides of the line
        }

        auto globe = SphereMesh::Build(64, 128);
        Reframe(*globe, body, e1, e2, view, 0.902f);
        auto* globeNode = Engine::SceneObject::Create("Saturn");
        globeNode->transform()->SetLocalScale(Engine::Vector3(kSaturnRadius, kSaturnRadius, kSaturnRadius));
        globeNode->AddComponent<Engine::MeshFilter>()->SetSharedMesh(globe);
        globeNode->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(GlobeCanvas::Globe(pale, light, 0.2f));
        canvas->Draw(c.png);
        Engine::Object::DestroyImmediate(globeNode);
        Engine::Object::DestroyImmediate(ringNode);
    }
}

// The Moon through the lunar eclipse of 2026-03-03: the Earth's shadow as the
// eclipse geometry sizes it, drawn by the globe shader's shadow variant.
TEST_F(RealGlobe, TheEclipsedMoonIsInTheUmbraAndBrightFourHoursLater) {
    auto white = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
    white->Apply();
    auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[1]);
    const float moonRadius = static_cast<float>(Moon().Radius);
    const float k = kRadius / moonRadius; // pixels per Earth radius
    auto meanBrightness = [&](double jd, const char* png) {
        using MathLib::Vector3D;
        const Vector3D m = Moon().GetPosition(jd, *nav), s = Sun().GetPosition(jd, *nav),
                       e = Earth().GetPosition(jd, *nav);
        const Vector3D view = (m - nav->Position(jd)).normalized();
        const Vector3D e1 = Vector3D::Cross(Vector3D(0, 1, 0), view).normalized(), e2 = Vector3D::Cross(view, e1);
        auto cam = [&](const Vector3D& v) {
            return Engine::Vector3(static_cast<float>(Vector3D::Dot(v, e1)), static_cast<float>(Vector3D::Dot(v, e2)),
                                   static_cast<float>(Vector3D::Dot(v, view)));
        };
        auto f = [](const Vector3D& v) {
            return Engine::Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
        };
        const auto shadow = EclipseGeometry::EarthShadowAt(f(s), static_cast<float>(Sun().Radius), f(e),
                                                           static_cast<float>(Earth().Radius), f(m), moonRadius);
        const Vector3D n = (e - s).normalized();
        const Engine::Vector3 point = cam(e + n * (m - e).magnitude() - m) * k, axis = cam(n);
        const Engine::Vector3 light = cam((s - m).normalized());
        auto material = GlobeCanvas::Globe(white, Engine::Vector4(light.x, light.y, light.z, 0), 0);
        material->EnableKeyword("EARTH_SHADOW");
        material->SetVector("_EarthShadowPoint", Engine::Vector4(point.x, point.y, point.z, 0));
        material->SetVector("_EarthShadowAxis", Engine::Vector4(axis.x, axis.y, axis.z, 0));
        material->SetFloat("_Umbra", shadow.umbra * k);
        material->SetFloat("_UmbraK", shadow.umbraK / k);
        material->SetFloat("_PenumbraK", shadow.penumbraK / k);
        auto* globe = Engine::SceneObject::Create("Moon");
        globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
        AsTheSkyDrawsIt(globe, SphereMesh::Build(64, 128));
        globe->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        const auto px = canvas->Draw(png);
        Engine::Object::DestroyImmediate(globe);
        double sum = 0;
        for (const auto& p : px) sum += p.r + p.g + p.b;
        return sum / (3.14159265358979 * kRadius * kRadius);
    };
    const double greatest = 2461102.98125; // 11:33 UTC
    const double inUmbra = meanBrightness(greatest, "moon_eclipse_1133.png");
    const double later = meanBrightness(greatest + 4.0 / 24, "moon_eclipse_1533.png");
    EXPECT_LT(inUmbra, later / 3);
    EXPECT_GT(later, 100); // a nearly full Moon, well lit
}

// The Earth from the generated maps, for review: day and night sides, a
// cloud layer and the halo's glow behind the limb.
TEST_F(GlobeRender, TheEarthWithItsCloudsAndHalo) {
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    auto day = Engine::Resources::Load<Engine::Texture2D>("Planets/Main/Earth03");
    auto night = Engine::Resources::Load<Engine::Texture2D>("Planets/Night/Earth03");
    auto clouds = Engine::Resources::Load<Engine::Texture2D>("Planets/Clouds/Earth03");
    if (!day || !night || !clouds) GTEST_SKIP() << "the planet maps were not generated (picture inputs missing)";
    const Engine::Vector4 light(1.0f, 0.2f, 0.15f, 0); // from the right: half day, half night
    auto globeMaterial = GlobeCanvas::Globe(day, light, 0.2f);
    globeMaterial->SetTexture("_NightTex", night);
    auto* globe = Engine::SceneObject::Create("Earth");
    globe->transform()->SetLocalScale(Engine::Vector3(kRadius * 0.8f, kRadius * 0.8f, kRadius * 0.8f));
    AsTheSkyDrawsIt(globe, SphereMesh::Build(64, 128));
    globe->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(globeMaterial);

    globeMaterial->EnableKeyword("CLOUDS");
    globeMaterial->SetTexture("_CloudsTex", clouds);

    // A soft round glow on the halo's square, behind the globe.
    auto glow = std::make_shared<Engine::Texture2D>(64, 64, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            const float a = r < 0.7f ? 0.0f : std::max(0.0f, 1.0f - (r - 0.7f) / 0.3f);
            glow->SetPixel(x, y, Engine::Color(1, 1, 1, std::pow(a, 1.5f)));
        }
    glow->Apply();
    auto haloShader = Engine::Shader::Find("Morvane/Halo");
    ASSERT_TRUE(haloShader);
    auto haloMaterial = std::make_shared<Engine::Material>(haloShader);
    haloMaterial->SetTexture("_MainTex", glow);
    haloMaterial->SetColor("_Color", Engine::Color(0.35f, 0.55f, 1.0f, 0.8f));
    auto* halo = Engine::SceneObject::Create("Halo");
    halo->transform()->SetPosition(Engine::Vector3(0, 0, 10));
    halo->transform()->SetLocalScale(Engine::Vector3(kRadius * 0.5f, kRadius * 0.5f, kRadius * 0.5f));
    halo->AddComponent<Engine::MeshFilter>()->SetSharedMesh(HaloSurface::PlaneMesh(2));
    halo->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(haloMaterial);

    const auto px = canvas.Draw("globe_earth.png");
    // Day side bright, night side dark but not black where the cities are,
    // and the glow just outside the limb.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * kSide + x]; };
    // Mean brightness of a box beside the centre, across land, sea and cloud alike.
    auto boxLevel = [&](int dx) {
        double sum = 0;
        int n = 0;
        for (int y = kSide / 2 - 100; y < kSide / 2 + 100; ++y)
            for (int x = kSide / 2 + dx - 50; x < kSide / 2 + dx + 50; ++x, ++n)
                sum += at(x, y).r + at(x, y).g + at(x, y).b;
        return sum / n;
    };
    const double dayLevel = boxLevel(150), nightLevel = boxLevel(-150);
    EXPECT_GT(dayLevel, 100) << nightLevel;
    EXPECT_GT(dayLevel, 4 * nightLevel);
    const auto glowPixel = at(kSide / 2 + 250, kSide / 2);
    EXPECT_GT(glowPixel.b, glowPixel.r);
    EXPECT_GT(glowPixel.b, 20);
}

// The Sun's surface shader darkens the disc towards the limb by the law the
// surface hands it; with plain white maps and detail the pixels follow the law
// itself, seen from far enough that the eye looks at the disc face-on.
TEST_F(GlobeRender, TheSunsDiscDarkensTowardsTheLimbByItsLaw) {
    auto shader = Engine::Shader::Find("SunSurface2");
    ASSERT_TRUE(shader);
    auto white = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) white->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
    white->Apply();
    auto material = std::make_shared<Engine::Material>(shader);
    for (const char* map : {"_MainTex", "_DetailLTex", "_DetailRTex"}) material->SetTexture(map, white);
    material->SetVector("_LimbDarkening", Engine::Vector4(SunSurface::kLimbU, SunSurface::kLimbV, 0, 0));
    auto* sun = Engine::SceneObject::Create("Sun");
    sun->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    sun->AddComponent<Engine::MeshFilter>()->SetSharedMesh(SphereMesh::Build(96, 192));
    sun->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);

    const auto px = canvas.Draw("globe_sun_limb.png", 1e5f);
    const float centre = px[static_cast<size_t>(kSide / 2) * kSide + kSide / 2].g / 255.0f;
    EXPECT_NEAR(centre, 1.0f, 0.02f);
    for (const float r : {0.3f, 0.6f, 0.8f, 0.9f, 0.95f}) {
        SCOPED_TRACE(r);
        const int x = kSide / 2 + static_cast<int>(std::lround(r * kRadius));
        const auto& c = px[static_cast<size_t>(kSide / 2) * kSide + x];
        const float mu = std::sqrt(1 - r * r);
        EXPECT_NEAR(c.g / 255.0f, SunSurface::LimbDarkening(mu), 0.03f);
        EXPECT_EQ(c.r, c.g); // one law for every colour: a white map stays grey
    }
    // Beyond the rim: nothing drawn.
    EXPECT_EQ(px[static_cast<size_t>(kSide / 2) * kSide + kSide / 2 + static_cast<int>(kRadius) + 4].g, 0);
}

// The relief map tilts the normal in the globe's east-north frame: at the
// disc's centre (longitude 0, latitude 0, facing the eye) a slope facing east
// brightens under a light from the east and darkens under one from the west,
// and likewise north; with no intensity the globe is flat again.
TEST_F(GlobeRender, TheReliefMapTiltsTheGlobeEastAndNorth) {
    auto plain = [](Engine::Color c) {
        auto t = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
        t->Apply();
        return t;
    };
    struct Case {
        const char* name;
        Engine::Color relief; // the normal map's one texel
        Engine::Vector4 light;
        float intensity;
        int sign; // the centre against a flat globe: brighter, darker or the same
    };
    const Engine::Color east(0.8f, 0.5f, 0.9f, 1), north(0.5f, 0.8f, 0.9f, 1);
    const Case cases[] = {
        {"east slope, light from the east", east, {0.6f, 0, -1, 0}, 1, +1},
        {"east slope, light from the west", east, {-0.6f, 0, -1, 0}, 1, -1},
        {"north slope, light from the north", north, {0, 0.6f, -1, 0}, 1, +1},
        {"north slope, light from the south", north, {0, -0.6f, -1, 0}, 1, -1},
        {"east slope at no intensity", east, {0.6f, 0, -1, 0}, 0, 0},
    };
    auto* globe = Engine::SceneObject::Create("Globe");
    globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    AsTheSkyDrawsIt(globe, SphereMesh::Build(48, 96));
    auto* renderer = globe->AddComponent<Engine::MeshRenderer>();
    auto centre = [&](const std::shared_ptr<Engine::Material>& m) {
        renderer->SetSharedMaterial(m);
        const auto px = canvas.Draw("globe_relief.png");
        const auto& c = px[static_cast<size_t>(kSide / 2) * kSide + kSide / 2];
        return c.r + c.g + c.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto flat = GlobeCanvas::Globe(plain(Engine::Color(0.6f, 0.6f, 0.6f, 1)), c.light, 0);
        ASSERT_TRUE(flat);
        auto tilted = GlobeCanvas::Globe(plain(Engine::Color(0.6f, 0.6f, 0.6f, 1)), c.light, 0);
        tilted->SetTexture("_BumpTex", plain(c.relief));
        tilted->SetFloat("_BumpIntensity", c.intensity);
        const int a = centre(flat), b = centre(tilted);
        if (c.sign > 0) {
            EXPECT_GT(b, a + 30);
        } else if (c.sign < 0) {
            EXPECT_LT(b, a - 30);
        } else {
            EXPECT_NEAR(b, a, 3);
        }
    }
}

// The Moon from the generated map and relief, lit from the east at a low
// angle, for review: the craters near the terminator are bowls, bright on
// the wall that faces the light.
TEST_F(GlobeRender, TheMoonWithItsRelief) {
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    auto map = Engine::Resources::Load<Engine::Texture2D>("Moons/Main/Moon03");
    auto relief = Engine::Resources::Load<Engine::Texture2D>("Moons/Bump/Moon03");
    if (!map || !relief) GTEST_SKIP() << "the Moon's maps were not generated (picture inputs missing)";
    auto material = GlobeCanvas::Globe(map, Engine::Vector4(1.0f, 0.05f, -0.35f, 0), 0.1f);
    ASSERT_TRUE(material);
    material->SetTexture("_BumpTex", relief);
    auto* moon = Engine::SceneObject::Create("Moon");
    moon->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    AsTheSkyDrawsIt(moon, SphereMesh::Build(96, 192));
    moon->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    const auto withRelief = canvas.Draw("globe_moon_relief.png");
    material->SetFloat("_BumpIntensity", 0);
    const auto flat = canvas.Draw("globe_moon_flat.png");
    // The relief changes the lit half's pixels, mostly near the terminator.
    int changed = 0;
    for (size_t i = 0; i < flat.size(); ++i)
        if (std::abs(int(flat[i].g) - int(withRelief[i].g)) > 6) ++changed;
    EXPECT_GT(changed, 2000);
}

// A camera that puts every body at the canvas's disc size and level 2.
class DiscViewer : public ScriptedViewer {
public:
    DiscViewer() {
        pixels = 2 * kRadius;
        radius = kRadius;
        needed = true;
    }
    int LODNumber(SolarObject&, double) const override { return 2; }
};

// Io through the planets' moons' template, the sphere and the moon map the
// build made, as the sky loads it without the downloadable pack: the surface
// gets ready and draws a round lit disc with Io's own colouring, yellow over
// blue and spotted rather than evenly shaded.
TEST_F(GlobeRender, APlanetsMoonWithoutItsPackIsDrawnFromTheBuiltMap) {
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    if (Engine::Resources::Find("Moons/Main/Io00").empty())
        GTEST_SKIP() << "the moon maps were not generated (picture inputs missing)";
    Engine::RegisterRenderingComponents();
    RegisterSolarBodyTypes();
    Morvane::Dispatcher::ResetForTests();
    Morvane::Dispatcher::Instance();
    auto original = Engine::Template::Load("Prefabs/Solar/PlanetMoon");
    ASSERT_TRUE(original);
    Engine::SceneObject* node = Engine::Instantiate(original);
    auto* body = node->GetComponent<SolarBody>();
    ASSERT_TRUE(body);
    auto io = Planet(501, "Io");
    io->IsMoon = true;
    io->ObjectModelType = SolarObject::ModelType::Custom;
    Morvane::LodResourceLoader loader;
    LogLines said("PlanetMoonSurface.");
    body->Init(io, time, std::make_shared<DiscViewer>(), info, "Io");
    for (auto* l : node->GetComponentsInChildren<Morvane::LodResourceLoaderObject>(true)) l->loader = &loader;
    body->IsVisible(true);
    for (int i = 0; i < 60 && !body->IsReady(); ++i) player.Step(1.0 / 30.0);
    ASSERT_TRUE(body->IsReady());
    EXPECT_EQ(said.lines.size(), 1u);
    for (int i = 0; i < 20; ++i) player.Step(1.0 / 30.0); // faded in
    const auto px = canvas.Draw("globe_io.png");
    // Its globe's shader samples only the maps the build made for it.
    int globes = 0;
    for (auto* l : node->GetComponentsInChildren<Morvane::LodResourceLoaderObject>(true)) {
        const auto material = l->meshRenderer ? l->meshRenderer->sharedMaterial() : nullptr;
        if (!material || !material->HasProperty("_GlobeEye")) continue;
        ++globes;
        EXPECT_EQ(material->IsKeywordEnabled("NO_BUMP_MAP"), Engine::Resources::Find("Moons/Bump/Io00").empty());
        EXPECT_EQ(material->IsKeywordEnabled("NO_NIGHT_MAP"), Engine::Resources::Find("Moons/Night/Io00").empty());
    }
    EXPECT_EQ(globes, 1);

    int lit = 0, minX = kSide, maxX = -1, minY = kSide, maxY = -1;
    double red = 0, blue = 0, steps = 0;
    int stepsCounted = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const auto& c = px[static_cast<size_t>(y) * kSide + x];
            if (c.r + c.g + c.b <= 2) continue; // the night side keeps a faint floor
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            if (c.r + c.g + c.b <= 60) continue;
            ++lit;
            red += c.r;
            blue += c.b;
            if (x + 1 < kSide) {
                const auto& n = px[static_cast<size_t>(y) * kSide + x + 1];
                steps += std::abs(int(c.r + c.g + c.b) - int(n.r + n.g + n.b));
                ++stepsCounted;
            }
        }
    ASSERT_GT(lit, 0);
    EXPECT_NEAR(maxX - minX + 1, 2 * kRadius, 6); // round and whole
    EXPECT_NEAR(maxY - minY + 1, 2 * kRadius, 6);
    EXPECT_GT(lit, 0.3 * 3.14159 * kRadius * kRadius); // the Sun's side is lit, not only a night floor
    EXPECT_GT(red / lit, 1.3 * blue / lit);            // yellow-orange, not grey
    EXPECT_GT(steps / stepsCounted, 3.0);              // spots: a plain globe steps about 1 a pixel
}

} // namespace
