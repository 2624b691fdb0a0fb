// The shipped app off screen, flown into the Moon's close view with the card's
// atlas section opened, the globe drawn by its high-resolution tiles and turned
// so that most of the near side lies in the night: the constellation
// boundaries that reach the globe's edge stop there instead of showing through
// the body in front of them, and the unlit side still shows its ground, bright
// enough to read, though darker than the day side.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/InfoCamera/InfoCameraScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

constexpr int kWidth = 640, kHeight = 360;

class CloseViewGlobe : public AppTestSupport::InProcessAppTest {
protected:
    CloseViewGlobe() : InProcessAppTest("noctilo-close-view-globe") {}
    ~CloseViewGlobe() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

Sky::BaseBody* MoonBody() {
    auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == "Moon") return each->BodyObject();
    return nullptr;
}

// What the picture shows over the globe and just outside it.
struct GlobeLook {
    int daySamples = 0, nightSamples = 0;
    double dayLight = 0, nightLight = 0;  // mean of (r + g + b) / 3
    int lineOverGlobe = 0, lineAtRim = 0; // boundary-blue pixels
    int discPixels = 0;
};

bool BoundaryBlue(const Engine::Color32& c) { return c.b > 70 && c.b > c.r + 30 && c.b > c.g + 20; }

float Light(const Engine::Color32& c) { return (float(c.r) + float(c.g) + float(c.b)) / 3; }

// `mvp` draws the unit globe; `light` is the Sun's direction in the globe's space. Pixels are
// read from the last frame (rows from the bottom, as the projection's y).
GlobeLook Look(const Engine::Matrix4x4& mvp, const Engine::Vector3& light) {
    GlobeLook look;
    Engine::RenderDevice* device = Engine::RenderDevice::current();
    if (!device) return look;
    const std::vector<Engine::Color32> frame = device->ReadPixels(device->screenTarget(), 0, 0, kWidth, kHeight);
    if (frame.size() != static_cast<size_t>(kWidth) * kHeight) return look;
    auto pixel = [&](const Engine::Vector4& c, int& x, int& y) {
        if (c.w <= 0) return false;
        x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * kWidth);
        y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * kHeight);
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
    };
    // The disc: the centre and the limb's extent on the screen.
    int cx = 0, cy = 0;
    const Engine::Vector4 centre = mvp * Engine::Vector4(0, 0, 0, 1);
    if (!pixel(centre, cx, cy)) return look;
    float radius = 0;
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    for (int lat = -80; lat <= 80; lat += 10)
        for (int lon = 0; lon < 360; lon += 10) {
            const Engine::Vector3 p(std::cos(lat * kDeg) * std::cos(lon * kDeg), std::sin(lat * kDeg),
                                    std::cos(lat * kDeg) * std::sin(lon * kDeg));
            int x = 0, y = 0;
            const Engine::Vector4 c = mvp * Engine::Vector4(p.x, p.y, p.z, 1);
            if (!pixel(c, x, y)) continue;
            radius = std::max(radius, std::hypot(float(x - cx), float(y - cy)));
            // Near-side ground, well inside the limb, clearly by day or by night.
            if (c.w >= centre.w) continue;
            const float sun = Engine::Vector3::Dot(p, light);
            const Engine::Color32 seen = frame[static_cast<size_t>(y) * kWidth + x];
            if (sun > 0.3f) look.dayLight += Light(seen), ++look.daySamples;
            if (sun < -0.3f) look.nightLight += Light(seen), ++look.nightSamples;
        }
    if (look.daySamples) look.dayLight /= look.daySamples;
    if (look.nightSamples) look.nightLight /= look.nightSamples;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::hypot(float(x - cx), float(y - cy));
            const bool blue = BoundaryBlue(frame[static_cast<size_t>(y) * kWidth + x]);
            if (d < radius - 3) {
                ++look.discPixels;
                look.lineOverGlobe += blue ? 1 : 0;
            } else if (d > radius + 2 && d < radius + 40) {
                look.lineAtRim += blue ? 1 : 0;
            }
        }
    return look;
}

TEST_F(CloseViewGlobe, TheMoonsAtlasHidesTheLinesBehindItAndShowsItsNightSide) {
    Engine::Clock::SetUtcNowMs(1772402400000); // 2026-03-01T22:00:00Z
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{52.5, 13.4};
    start.select = "Moon";
    start.info = 1.0;
    start.infoSection = "Atlas";
    start.speed = 0.0;
    GlobeLook look;
    bool measured = false;
    int still = 0;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("CloseViewGlobeScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            Sky::BaseBody* body = MoonBody();
            auto* flight = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
            auto* camera = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::InfoCamera::InfoCameraScript>();
            if (!body || !flight || !camera || !body->SurfaceEnabled("Atlas") || body->mainSurfaceNames.empty()) return;
            const Sky::BaseSurface* globe = body->GetSurface(body->mainSurfaceNames.front());
            // The tiles draw in the globe's place once they are read.
            const bool tiles = globe && globe->meshRenderer && !globe->meshRenderer->enabled();
            const bool moving =
                flight->IsAnimating || camera->Viewer().IsRotationAnimating() || camera->Viewer().IsZoomAnimating();
            still = moving || !tiles ? 0 : still + 1;
            if (still < 30) return;
            auto material = globe->meshRenderer->sharedMaterial();
            if (!material) return;
            const Engine::Vector4 l = material->GetVector("_LightDir");
            look = Look(globe->mvp1, Engine::Vector3(l.x, l.y, l.z).normalized());
            measured = true;
            player.RequestQuit();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 900, "moon-atlas.png")));
        player.Quit();
    }
    ASSERT_TRUE(measured) << "the Moon's atlas never came to rest on its tiles";
    EXPECT_GT(look.discPixels, 20000) << "the globe is too small to judge";
    EXPECT_GT(look.lineAtRim, 20) << "no boundary reaches the globe: nothing to hide";
    EXPECT_LE(look.lineOverGlobe, look.discPixels / 2000) << "boundaries show through the globe";
    ASSERT_GT(look.nightSamples, 20);
    ASSERT_GT(look.daySamples, 5);
    EXPECT_GT(look.nightLight, 25.0) << "the unlit side is too dark to read";
    EXPECT_LT(look.nightLight, look.dayLight * 0.8) << "the unlit side is as bright as the day side";
}

} // namespace
