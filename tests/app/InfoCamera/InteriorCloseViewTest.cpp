// The shipped app off screen, flown into Mars's close view with the card's
// interior section opened: the body's interior surface reads the cut-away
// parts and the layer strip the build writes, turns its outer part 100 degrees
// while the ground's pattern scrolls back, and the opened wedge shows the
// layers where its cut faces fall in the picture: the pale core within the
// darker mantle, both unlike the ground around them; the surface places a
// model point on the screen where the body's matrix draws it, and takes the
// viewer back into the model's frame. The Earth's interior,
// asked for from the ground, opens the same way.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/InfoCamera/InfoCameraScript.h"
#include "app/Objects/Sky/DezOdir.h"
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
#include "platform/Scene/Transform.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/InteriorMeshes.h"
#include "sky/Objects/Solar/Surface/InteriorSurface.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

constexpr int kWidth = 320, kHeight = 180;

class InteriorCloseView : public AppTestSupport::InProcessAppTest {
protected:
    InteriorCloseView() : InProcessAppTest("noctilo-interior-close-view") {}
    ~InteriorCloseView() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

// Its own home: ctest runs the two close views side by side.
class EarthInteriorCloseView : public AppTestSupport::InProcessAppTest {
protected:
    EarthInteriorCloseView() : InProcessAppTest("noctilo-earth-interior-close-view") {}
    ~EarthInteriorCloseView() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

Sky::SolarSceneObject* SceneOf(const std::string& name) {
    auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == name) return each.get();
    return nullptr;
}

Sky::BaseBody* MarsBody() {
    Sky::SolarSceneObject* scene = SceneOf("Mars");
    return scene ? scene->BodyObject() : nullptr;
}

std::vector<Engine::Color32> LastFrame() {
    Engine::RenderDevice* device = Engine::RenderDevice::current();
    if (!device) return {};
    std::vector<Engine::Color32> rows = device->ReadPixels(device->screenTarget(), 0, 0, kWidth, kHeight);
    if (rows.size() != static_cast<size_t>(kWidth) * kHeight) return {};
    return rows; // rows from the bottom, as the projection's y
}

// A sample of a cut face: its radius and where the picture shows it.
struct Sample {
    float radius = 0;
    int x = -1, y = -1;
    Engine::Color32 colour;
};

bool Warm(const Engine::Color32& c) { return c.r > 90 && c.r >= c.g && c.r > c.b + 40; }

// Where both cut faces project in the last frame, at three latitudes and four radii each.
std::vector<Sample> CutFaceSamples(const Sky::InteriorSurface& interior) {
    std::vector<Sample> samples;
    auto* inner = interior.o1 ? interior.o1->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!inner || !inner->sharedMaterial()) return samples;
    const Engine::Matrix4x4 mvp = inner->sharedMaterial()->GetMatrix("mvp1");
    const std::vector<Engine::Color32> frame = LastFrame();
    if (frame.empty()) return samples;
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    for (float edge : {0.0f, Sky::InteriorMeshes::kWedgeWidth})
        for (float lat : {-30.0f, 0.0f, 30.0f})
            for (float r : {0.1f, 0.35f, 0.7f, 0.93f}) {
                const float lon = (Sky::InteriorMeshes::kWedgeStart + edge) * kDeg;
                const Engine::Vector4 p(r * std::cos(lat * kDeg) * std::cos(lon), r * std::sin(lat * kDeg),
                                        r * std::cos(lat * kDeg) * std::sin(lon), 1);
                const Engine::Vector4 c = mvp * p;
                Sample s;
                s.radius = r;
                if (c.w > 0) {
                    s.x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * kWidth);
                    s.y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * kHeight);
                }
                if (s.x >= 0 && s.x < kWidth && s.y >= 0 && s.y < kHeight)
                    s.colour = frame[static_cast<size_t>(s.y) * kWidth + s.x];
                samples.push_back(s);
            }
    return samples;
}

// Where the model's matrix draws some model points, against where the surface says they are, in
// pixels from the screen's centre; and how far the surface's two transforms miss a round trip.
struct Placement {
    float worstPixels = 1e9f, worstRoundTrip = 1e9f;
    Engine::Vector2 behind{1, 1};
    float cameraAngle = 1e9f; // degrees between the unprojected viewer and the drawn one
};

Placement PlacementOf(const Sky::InteriorSurface& interior, const Engine::Matrix4x4& mvp) {
    Placement out;
    out.worstPixels = out.worstRoundTrip = 0;
    const std::vector<Engine::Vector3> points = {
        {0, 0, 0}, {0.4f, 0.3f, -0.5f}, {0, 0.9f, 0}, {-0.6f, -0.2f, 0.3f}, {0.7f, 0, 0.1f}};
    for (const Engine::Vector3& p : points) {
        const Engine::Vector4 c = mvp * Engine::Vector4(p.x, p.y, p.z, 1);
        const Engine::Vector2 drawn(c.x / c.w * kWidth / 2, c.y / c.w * kHeight / 2);
        const Engine::Vector2 said = interior.LocalPointToScreenCentered(p);
        out.worstPixels = std::max(out.worstPixels, (drawn - said).magnitude());
        const Morvane::MathLib::Vector3D scene = interior.TransformPoint(p);
        const Morvane::MathLib::Vector3D back = interior.InverseTransformPoint(
            Engine::Vector3(static_cast<float>(scene.x), static_cast<float>(scene.y), static_cast<float>(scene.z)));
        out.worstRoundTrip = std::max(
            out.worstRoundTrip, static_cast<float>((back - Morvane::MathLib::Vector3D(p.x, p.y, p.z)).magnitude()));
    }
    // The viewer in the model's frame, and a point twice as far out on its line: behind the viewer.
    const Morvane::MathLib::Vector3D viewer = interior.Viewer()->Position();
    const Morvane::MathLib::Vector3D local = interior.InverseTransformPoint(
        Engine::Vector3(static_cast<float>(viewer.x), static_cast<float>(viewer.y), static_cast<float>(viewer.z)));
    out.behind = interior.LocalPointToScreenCentered(Engine::Vector3(
        static_cast<float>(2 * local.x), static_cast<float>(2 * local.y), static_cast<float>(2 * local.z)));
    // The matrix's viewer: where clip-space w is 0 and x, y too, found from the inverse matrix.
    const Engine::Vector4 eye = mvp.inverse() * Engine::Vector4(0, 0, 1, 0);
    if (eye.w != 0) {
        const Engine::Vector3 drawnEye(eye.x / eye.w, eye.y / eye.w, eye.z / eye.w);
        const Engine::Vector3 saidEye(static_cast<float>(local.x), static_cast<float>(local.y),
                                      static_cast<float>(local.z));
        out.cameraAngle = Engine::Vector3::Angle(drawnEye, saidEye);
    }
    return out;
}

// The samples of a body whose core reaches past half its radius: those at 0.1 and 0.35 show
// the core, pale and bright as no ground is; those at 0.7 and 0.93 the mantle, warm but darker.
void ExpectCoreWithinMantle(const std::vector<Sample>& samples) {
    int core = 0, cores = 0, mantle = 0, mantles = 0, outside = 0;
    for (const Sample& s : samples) {
        if (s.x < 0) {
            ++outside;
            continue;
        }
        const bool pale = s.colour.r > 170 && s.colour.g > 150 && s.colour.b > 80;
        if (s.radius < 0.5f) core += pale ? 1 : 0, ++cores;
        if (s.radius > 0.5f) mantle += Warm(s.colour) && !pale ? 1 : 0, ++mantles;
    }
    EXPECT_FALSE(samples.empty());
    EXPECT_EQ(outside, 0) << "cut faces off the picture";
    EXPECT_GE(core, cores * 3 / 4) << core << " of " << cores;
    EXPECT_GE(mantle, mantles * 3 / 4) << mantle << " of " << mantles;
}

} // namespace

TEST_F(InteriorCloseView, MarssInteriorOpensOnItsLayers) {
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Mars";
    start.info = 1.0;
    start.infoSection = "Interior";
    start.speed = 0.0;
    bool enabled = false, ready = false, measured = false;
    std::string missionPath, landPath;
    float yaw = 0, offset = 0;
    std::vector<Sample> samples;
    Placement placement;
    int still = 0;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("InteriorScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            Sky::BaseBody* body = MarsBody();
            auto* interior = body ? dynamic_cast<Sky::InteriorSurface*>(body->GetSurface("Interior")) : nullptr;
            if (!interior || !body->SurfaceEnabled("Interior")) return;
            enabled = true;
            // The spacecraft and landscape content paths are bound beside the interiors' too.
            if (Sky::PathManager::MissionSurfacePathPrefix && Sky::PathManager::FakelandSurfacePathPrefix &&
                interior->solarObject) {
                missionPath = Sky::PathManager::MissionSurfacePathPrefix(*interior->solarObject);
                landPath = Sky::PathManager::FakelandSurfacePathPrefix(*interior->solarObject);
            }
            ready = interior->IsReady();
            auto* camera = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::InfoCamera::InfoCameraScript>();
            auto* core = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::DezOdir>();
            auto info = core ? core->SharedInfoState() : nullptr;
            if (!ready || !camera || !info || !interior->o1 || !interior->o2) return;
            const bool moving = info->IsAnimating() || camera->Viewer().IsRotationAnimating() ||
                                camera->Viewer().IsZoomAnimating() || interior->rotAnim.processing;
            still = moving ? 0 : still + 1;
            if (still < 3) return;
            yaw = interior->o2->transform()->localEulerAngles().y;
            auto* outer = interior->o2->GetComponent<Engine::MeshRenderer>();
            auto* inner = interior->o1->GetComponent<Engine::MeshRenderer>();
            if (!outer || !inner || !outer->sharedMaterial() || !inner->sharedMaterial()) return;
            offset = outer->sharedMaterial()->mainTextureOffset().x;
            samples = CutFaceSamples(*interior);
            if (samples.empty()) return;
            placement = PlacementOf(*interior, inner->sharedMaterial()->GetMatrix("mvp1"));
            measured = true;
            player.RequestQuit();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 400, "interior.png")));
        player.Quit();
    }
    ASSERT_TRUE(enabled) << "Mars never switched to its interior surface";
    const std::string pack = "NXStore.PlanetsUpgrade";
    for (const std::string& path : {missionPath, landPath}) {
        EXPECT_GE(path.size(), pack.size());
        if (path.size() >= pack.size()) {
            EXPECT_EQ(path.substr(path.size() - pack.size()), pack);
        }
    }
    ASSERT_TRUE(ready) << "the interior's parts and layer strip were not read";
    ASSERT_TRUE(measured) << "the opening never came to rest";
    EXPECT_NEAR(std::remainder(yaw, 360.0f), 100.0f, 0.5f);
    EXPECT_NEAR(offset, -100.0f / 360.0f, 1e-3f);
    // Mars's core reaches 0.54 of its radius.
    ExpectCoreWithinMantle(samples);
    EXPECT_LT(placement.worstPixels, 0.5f) << "model points off where they are drawn";
    // The scene point goes in single precision, some ten thousand Earth radii from the Sun's frame origin.
    EXPECT_LT(placement.worstRoundTrip, 1e-2f);
    EXPECT_EQ(placement.behind, Engine::Vector2(0, 0)) << "a point behind the viewer is put on the screen";
    EXPECT_LT(placement.cameraAngle, 0.5f) << "the viewer is not where the matrix looks from";
}

// The Earth is no globe in the sky of one standing on it, and no search or tap finds it; its
// card's interior still opens: the section makes the Earth's globe for the close view, which
// draws its layers.
TEST_F(EarthInteriorCloseView, OpensFromTheGroundWhereTheSkyHasNoEarthGlobe) {
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Earth";
    start.info = 1.0;
    start.infoSection = "Interior";
    start.speed = 0.0;
    int groundFrames = 0, groundFramesWithGlobe = 0, still = 0;
    bool measured = false, selectable = true;
    std::vector<Sample> samples;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("EarthInteriorScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            Sky::SolarSceneObject* earth = SceneOf("Earth");
            auto* flight = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
            if (!earth || !flight) return;
            selectable = selectable && earth->solarObject->IsSelectable;
            if (!flight->IsInfoMode && !flight->IsAnimating) {
                ++groundFrames;
                groundFramesWithGlobe += earth->BodyObject() ? 1 : 0;
                return;
            }
            Sky::BaseBody* body = earth->BodyObject();
            auto* interior = body ? dynamic_cast<Sky::InteriorSurface*>(body->GetSurface("Interior")) : nullptr;
            auto* camera = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::InfoCamera::InfoCameraScript>();
            if (!interior || !camera || !body->SurfaceEnabled("Interior") || !interior->IsReady()) return;
            const bool moving = flight->IsAnimating || camera->Viewer().IsRotationAnimating() ||
                                camera->Viewer().IsZoomAnimating() || interior->rotAnim.processing;
            still = moving ? 0 : still + 1;
            if (still < 3 || measured) return;
            samples = CutFaceSamples(*interior);
            if (samples.empty()) return;
            measured = true;
            player.RequestQuit();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 500, "earth-interior.png")));
        player.Quit();
    }
    EXPECT_GT(groundFrames, 3);
    EXPECT_EQ(groundFramesWithGlobe, 0) << "no Earth globe under the viewer before the card opens";
    ASSERT_TRUE(measured) << "the Earth's interior never opened and came to rest";
    // The Earth's outer core reaches 0.55 of its radius.
    ExpectCoreWithinMantle(samples);
    EXPECT_FALSE(selectable) << "search, taps and captions still pass the Earth by";
}
