// The shipped photo service takes real pictures on the GPU, 512 x 512 from
// Berlin: the Moon's lit share and bright limb and Venus's phase against
// python3-ephem (vuvoved_photo_reference.py gives the figures below), Jupiter's
// flattening, Saturn's rings open by the Earth's tilt and the globe's shadow on them. The pictures are
// written to the working folder for review.
#include "tests/app/Interface/Vuvoved/ObjectPhoto/PhotoSkyFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "app/NoctiloTypes.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"
#include "sky/Utils/VisualState.h"

#include <cmath>
#include <fstream>

namespace {

using namespace PhotoTestSupport;
using Sky::SkyObjectType;

constexpr int kSide = 512;
constexpr double kPi = 3.14159265358979;

struct Pixels {
    std::vector<Engine::Color32> px;
    const Engine::Color32& at(int x, int y) const { return px[static_cast<size_t>(y) * kSide + x]; }
    static int Sum(const Engine::Color32& c) { return c.r + c.g + c.b; }
};

class PhotoRender : public PhotoSky {
protected:
    void SetUp() override {
        PhotoSky::SetUp();
        if (HasFatalFailure()) return;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Shader::ResetForTests();
        Engine::Template::ClearCache();
        Noctilo::NoctiloTypes::Register();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance(); // the loaders report through it
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        node = Engine::Instantiate(Engine::Template::Load("Prefabs/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto"));
        ASSERT_TRUE(node);
        photo = node->GetComponent<VuvOvedObjectPhoto>();
        ASSERT_TRUE(photo);
    }
    void TearDown() override {
        if (node) Engine::Object::DestroyImmediate(node);
        player.SetRenderer(nullptr);
        player.Quit(); // before the dispatcher goes
        Morvane::Dispatcher::ResetForTests();
        Engine::Shader::ResetForTests();
        Engine::Template::ClearCache();
        PhotoSky::TearDown();
    }

    bool Load(PhotoBody body) {
        photo->LoadResources(body);
        for (int i = 0; i < 400 && !photo->IsReady(body); ++i) player.Step(0.02);
        return photo->IsReady(body);
    }
    Pixels Shoot(PhotoBody body, double jd, const BaseVuvOvedObjectSurfaceParams& params, const std::string& png) {
        auto picture = photo->Capture(body, jd, {float(kSide), float(kSide)}, params);
        EXPECT_TRUE(picture) << png;
        if (!picture) return {std::vector<Engine::Color32>(kSide * kSide)};
        const auto bytes = picture->EncodeToPNG();
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return {picture->GetPixels32()};
    }
    // The body's map swapped for white, so the lit part is told by the light alone.
    void Whiten(PhotoBody body) {
        auto* s = photo->Surface(body);
        auto* loading = dynamic_cast<VuvOvedLoadingSurface*>(s);
        if (auto* multi = dynamic_cast<VuvOvedObjectMultiSurface*>(s))
            loading = dynamic_cast<VuvOvedLoadingSurface*>(multi->_surfaces.front().get());
        ASSERT_TRUE(loading && loading->Material());
        loading->Material()->SetTexture("_MainTex", Engine::Texture2D::whiteTexture());
        loading->Material()->SetFloat("_BumpIntensity", 0);
        loading->Material()->SetTexture("_BumpTex", nullptr);
    }

    // Lit share of the disc and the bright limb's angle from the zenith (counter-clockwise, degrees).
    static void Phase(const Pixels& p, double& share, double& limb) {
        double disc = 0, lit = 0, cx = 0, cy = 0, lx = 0, ly = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const int s = Pixels::Sum(p.at(x, y));
                if (s <= 3) continue;
                ++disc;
                cx += x;
                cy += y;
                if (s < 40) continue; // the dark side's floor is about 8 a channel
                ++lit;
                lx += x;
                ly += y;
            }
        share = disc > 0 ? lit / disc : 0;
        // Rows run upwards in a read-back target: y grows towards the zenith.
        limb = lit > 0 ? std::atan2(-(lx / lit - cx / disc), ly / lit - cy / disc) * 180 / kPi : 0;
    }

    Engine::HeadlessPlayer player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    Engine::SceneObject* node = nullptr;
    VuvOvedObjectPhoto* photo = nullptr;
};

double AngleOff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST_F(PhotoRender, TheMoonAndVenusShowTheirPhaseAndBrightLimbAsFromBerlin) {
    struct Case {
        const char* png;
        std::int32_t id;
        double jd;         // 18:00 UTC
        double ephemPhase; // lit share
        double ephemLimb;  // bright-limb position angle less the parallactic angle, degrees
    };
    const Case cases[] = {{"photo_moon_2026-01-21.png", 31, 2461062.25, 0.0876, -144.56},
                          {"photo_moon_2026-01-26.png", 31, 2461067.25, 0.5637, -117.83},
                          {"photo_moon_2026-01-29.png", 31, 2461070.25, 0.8673, -49.53},
                          {"photo_moon_2026-02-01.png", 31, 2461073.25, 0.9991, 19.00},
                          {"photo_venus_2026-09-15.png", 2, 2461299.25, 0.2816, -97.99}};
    ASSERT_TRUE(Load({SkyObjectType::Planet, 31}));
    ASSERT_TRUE(Load({SkyObjectType::Planet, 2}));
    BaseVuvOvedObjectSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale / VuvOvedObjectPhotoImage::PressScale;
    // The real maps, for review.
    Shoot({SkyObjectType::Planet, 31}, cases[1].jd, rest, "photo_moon_map.png");
    Shoot({SkyObjectType::Planet, 2}, cases[4].jd, rest, "photo_venus_map.png");
    Whiten({SkyObjectType::Planet, 31});
    Whiten({SkyObjectType::Planet, 2});
    BaseVuvOvedObjectSurfaceParams big;
    big.ExtraScale = 0.9f;
    for (const Case& c : cases) {
        double share = 0, limb = 0;
        Phase(Shoot({SkyObjectType::Planet, c.id}, c.jd, big, c.png), share, limb);
        auto& body = *bodies.byId.at(c.id);
        EXPECT_NEAR(share, body.Illumination(*bodies.byId.at(0), c.jd, *navigator), 0.03) << c.png;
        EXPECT_NEAR(share, c.ephemPhase, 0.03) << c.png;
        if (c.ephemPhase < 0.99) {
            EXPECT_LT(AngleOff(limb, c.ephemLimb), 5.0) << c.png << " limb " << limb;
        }
    }
}

} // namespace

namespace {

// The disc's pixels: centre and the axis ratio of its second moments.
double AxisRatio(const Pixels& p, double& cx, double& cy) {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (Pixels::Sum(p.at(x, y)) <= 3) continue;
            ++n;
            sx += x;
            sy += y;
            sxx += double(x) * x;
            syy += double(y) * y;
            sxy += double(x) * y;
        }
    if (n == 0) return 0;
    cx = sx / n;
    cy = sy / n;
    const double a = sxx / n - cx * cx, b = syy / n - cy * cy, c = sxy / n - cx * cy;
    const double mid = (a + b) / 2, half = std::sqrt((a - b) * (a - b) / 4 + c * c);
    return std::sqrt((mid - half) / (mid + half));
}

TEST_F(PhotoRender, JupiterIsFlattenedAndSaturnsRingsOpenByTheEarthsTilt) {
    const PhotoBody jupiter{SkyObjectType::Planet, 5}, saturn{SkyObjectType::Planet, 6};
    ASSERT_TRUE(Load(jupiter));
    ASSERT_TRUE(Load(saturn));
    VuvOvedPlanetSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale / VuvOvedObjectPhotoImage::PressScale;
    const double jupiterJd = 2461067.25, saturnJd = 2462060.25; // 2026-01-26, 2028-10-15 18:00 UTC
    Shoot(jupiter, jupiterJd, rest, "photo_jupiter_map.png");
    Shoot(saturn, saturnJd, rest, "photo_saturn_map.png");
    Whiten(jupiter);
    Whiten(saturn);
    VuvOvedPlanetSurfaceParams big;
    big.ExtraScale = 0.9f;
    double cx = 0, cy = 0;
    EXPECT_NEAR(AxisRatio(Shoot(jupiter, jupiterJd, big, "photo_jupiter.png"), cx, cy), 0.935, 0.01);

    // The rings alone: what the picture with rings adds to the one without.
    // At rest the rings' outer edge (2.27 radii) stays inside the picture.
    const Pixels with = Shoot(saturn, saturnJd, rest, "photo_saturn.png");
    rest.RingsAlpha = 0;
    const Pixels globe = Shoot(saturn, saturnJd, rest, "photo_saturn_globe.png");
    AxisRatio(globe, cx, cy);
    std::vector<std::pair<double, double>> ring;
    std::vector<int> light;
    double far = 0, ax = 1, ay = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (Pixels::Sum(with.at(x, y)) <= 3 || Pixels::Sum(globe.at(x, y)) > 3) continue;
            const double u = x - cx, v = y - cy;
            ring.emplace_back(u, v);
            light.push_back(Pixels::Sum(with.at(x, y)));
            if (std::hypot(u, v) > far) {
                far = std::hypot(u, v);
                ax = u / far;
                ay = v / far;
            }
        }
    ASSERT_GT(ring.size(), 1000u);
    // The outer edge: each ring pixel at u along the major axis bounds the minor half-axis from below.
    double minor = 0;
    for (const auto& [u, v] : ring) {
        const double along = u * ax + v * ay, across = -u * ay + v * ax;
        if (std::fabs(along) < 0.5 * far || std::fabs(along) > 0.8 * far) continue;
        minor = std::max(minor, std::fabs(across) / std::sqrt(1 - along * along / (far * far)));
    }
    EXPECT_NEAR(minor / far, std::sin(18.26 * kPi / 180), 0.02);

    // The globe's shadow darkens the rings on the side away from the Sun: seen near quadrature,
    // 2028-07-01, as near opposition it hides behind the globe.
    const double quadratureJd = 2461953.25;
    rest.RingsAlpha = 1;
    const Pixels side = Shoot(saturn, quadratureJd, rest, "photo_saturn_quadrature.png");
    rest.RingsAlpha = 0;
    const Pixels sideGlobe = Shoot(saturn, quadratureJd, rest, "photo_saturn_quadrature_globe.png");
    AxisRatio(sideGlobe, cx, cy);
    ring.clear();
    light.clear();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (Pixels::Sum(side.at(x, y)) <= 3 || Pixels::Sum(sideGlobe.at(x, y)) > 3) continue;
            ring.emplace_back(x - cx, y - cy);
            light.push_back(Pixels::Sum(side.at(x, y)));
        }
    const Engine::Vector3 sun =
        VuvOvedLoadingSurface::ViewRotation(*bodies.byId.at(6), *navigator, quadratureJd) *
        static_cast<Engine::Vector3>(
            (-bodies.byId.at(6)->GetPosition(quadratureJd, MathLib::Vector3D(0, 0, 0))).normalized());
    // The rings' profile is radial and both halves face the same way, so a ring pixel much darker
    // than its mirror through the centre lies in the globe's shadow.
    std::vector<int> lit(kSide * kSide, -1);
    for (std::size_t i = 0; i < ring.size(); ++i)
        lit[static_cast<size_t>(std::lround(ring[i].second + cy)) * kSide + std::lround(ring[i].first + cx)] = light[i];
    int towards = 0, away = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const long mx = std::lround(cx - ring[i].first), my = std::lround(cy - ring[i].second);
        if (mx < 0 || my < 0 || mx >= kSide || my >= kSide) continue;
        const int mirror = lit[static_cast<size_t>(my) * kSide + mx];
        if (mirror < 60 || light[i] * 3 > mirror) continue;
        (ring[i].first * sun.x + ring[i].second * sun.y > 0 ? towards : away) += 1;
    }
    EXPECT_GT(away, 100) << "no shadow on the rings";
    EXPECT_LT(2 * towards, away) << "the shadow falls away from the Sun: " << away << " against " << towards;
}

} // namespace

namespace {

TEST_F(PhotoRender, TheSunGlowsAtQualityTwoAndNotAtOne) {
    const PhotoBody sun{SkyObjectType::Planet, 0};
    ASSERT_TRUE(Load(sun));
    BaseVuvOvedObjectSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale / VuvOvedObjectPhotoImage::PressScale;
    int quality = 1;
    Sky::VisualState::SupportSunEffect = [&quality] { return quality > 1; };
    const Pixels plain = Shoot(sun, 2461067.25, rest, "photo_sun_quality1.png");
    quality = 2;
    const Pixels glowing = Shoot(sun, 2461067.25, rest, "photo_sun_quality2.png");
    Sky::VisualState::SupportSunEffect = nullptr;
    double cx = 0, cy = 0;
    AxisRatio(plain, cx, cy);
    double disc = 0;
    for (const auto& p : plain.px) disc += Pixels::Sum(p) > 3;
    const double radius = std::sqrt(disc / kPi);
    ASSERT_GT(radius, 40);
    // Beyond the disc: dark without the glow, lit with it.
    int haloPlain = 0, haloGlow = 0, haloOpaque = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (std::hypot(x - cx, y - cy) < radius * 1.08) continue;
            haloPlain += Pixels::Sum(plain.at(x, y)) > 30;
            haloGlow += Pixels::Sum(glowing.at(x, y)) > 30;
            haloOpaque += glowing.at(x, y).a > 10;
        }
    EXPECT_EQ(haloPlain, 0);
    EXPECT_GT(haloGlow, 200);
    EXPECT_GT(haloOpaque, 200) << "the halo keeps some opacity, so it shows over the interface";
}

} // namespace

namespace {

TEST_F(PhotoRender, EveryShippedTemplateMakesItsSurfaceWithoutAnError) {
    std::vector<std::string> errors;
    const int listener = Engine::Debug::AddListener([&](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Error) errors.push_back(m);
    });
    struct Row {
        PhotoBody body;
        bool multi;
    };
    for (const Row& r : {Row{{SkyObjectType::Planet, 7}, true}, Row{{SkyObjectType::Planet, 6}, true},
                         Row{{SkyObjectType::Planet, 4}, false}, Row{{SkyObjectType::DeepSpace, 0}, false}}) {
        EXPECT_TRUE(Load(r.body)) << r.body.second;
        auto* s = photo->Surface(r.body);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->ObjectId(), r.body.second);
        EXPECT_EQ(dynamic_cast<VuvOvedObjectMultiSurface*>(s) != nullptr, r.multi) << r.body.second;
        if (auto* multi = dynamic_cast<VuvOvedObjectMultiSurface*>(s)) {
            ASSERT_EQ(multi->_surfaces.size(), 2u);
            EXPECT_TRUE(dynamic_cast<VuvOvedPlanetSurface*>(multi->_surfaces[0].get()));
            EXPECT_TRUE(dynamic_cast<VuvOvedRingSurface*>(multi->_surfaces[1].get()));
            EXPECT_EQ(multi->_surfaces[1]->transform()->parent(), multi->_surfaces[0]->transform())
                << "the rings sit in the planet's frame";
        }
        for (auto* renderer : s->sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
            EXPECT_FALSE(renderer->enabled()) << "off outside captures";
    }
    Engine::Debug::RemoveListener(listener);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace

namespace {

// The stars about the galactic centre, as the sky shows them: the brightest of
// the field where their galactic coordinates (python3-ephem) put them, with
// galactic north up and the longitude growing to the left, and not mirrored.
TEST_F(PhotoRender, TheMilkyWayCentreShowsItsBrightStarsWhereTheSkyHasThem) {
    const PhotoBody centre{SkyObjectType::DeepSpace, 0};
    ASSERT_TRUE(Load(centre));
    BaseVuvOvedObjectSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale / VuvOvedObjectPhotoImage::PressScale;
    const Pixels p = Shoot(centre, 2461067.25, rest, "photo_milky_way.png");
    // The field reaches 25 degrees from the centre: its edge gives the scale.
    double edge = 0;
    int lit = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (Pixels::Sum(p.at(x, y)) > 12) {
                ++lit;
                edge = std::max(edge, std::hypot(x - kSide / 2.0, y - kSide / 2.0));
            }
    ASSERT_GT(lit, 2000) << "stars drawn";
    const double k = edge / std::tan(25 * kPi / 180);
    auto light = [&](double x, double y) {
        int sum = 0;
        for (int j = -3; j <= 3; ++j)
            for (int i = -3; i <= 3; ++i) {
                const int px = int(std::lround(x)) + i, py = int(std::lround(y)) + j;
                if (px >= 0 && py >= 0 && px < kSide && py < kSide) sum += Pixels::Sum(p.at(px, py));
            }
        return sum;
    };
    struct Star {
        const char* name;
        double l, b; // degrees
    };
    for (const Star& s :
         {Star{"Antares", 351.947, 15.064}, Star{"Shaula", 351.744, -2.214}, Star{"Kaus Australis", 359.194, -9.808}}) {
        const double l = s.l * kPi / 180, b = s.b * kPi / 180;
        const double gx = std::cos(b) * std::cos(l), gy = std::cos(b) * std::sin(l), gz = std::sin(b);
        // Rows run upwards; longitude grows to the left.
        const double x = kSide / 2.0 - gy / gx * k, y = kSide / 2.0 + gz / gx * k;
        EXPECT_GT(light(x, y), 1500) << s.name << " at " << x << ", " << y;
        EXPECT_GT(light(x, y), 4 * light(kSide - x, y)) << s.name << " mirrored";
    }
}

} // namespace
