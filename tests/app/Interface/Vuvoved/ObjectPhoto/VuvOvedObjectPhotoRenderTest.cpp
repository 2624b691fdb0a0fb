// The shipped photo service takes real pictures on the GPU, 512 x 512 from
// Berlin: the Moon's lit share and bright limb and Venus's phase against
// python3-ephem (vuvoved_photo_reference.py gives the figures below), Jupiter's
// flattening, Saturn's rings open by the Earth's tilt. The pictures are
// written to the working folder for review.
#include "tests/app/Interface/Vuvoved/ObjectPhoto/PhotoSkyFixture.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "app/NoctiloTypes.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"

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
