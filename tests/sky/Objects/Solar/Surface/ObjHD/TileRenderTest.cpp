// The high-resolution globe drawn by the GPU next to the ordinary globe of the
// same map: the face before the camera refined to its level-1 tiles, each with
// its own image from a tile pack cut at run time. The pictures are written to
// the working folder for review.
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/HDSurface.h"
#include "sky/Objects/Solar/Surface/ObjHD/TileCutter.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/Objects/Solar/Surface/ObjHD/ObjHDFixture.h"
#include "tests/support/PngFile.h"

#include <cmath>
#include <numbers>

namespace {

using namespace ObjHDFixture;

// A disc of this radius leaves 10 px free to each edge of the picture.
constexpr int kSide = 320;
constexpr float kRadius = 150; // pixels

// Stripes along longitude and latitude, so a misplaced or mirrored tile shows.
TileCutter::Map Stripes() {
    TileCutter::Map map{256, 128, {}};
    const double pi = std::numbers::pi;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // The added half samples at pixel centres; `lat` runs from 0 at the first row to pi at
            // the last, not from -90 to 90 degrees.
            const double lon = (x + 0.5) / map.width * 2 * pi, lat = (y + 0.5) / map.height * pi;
            // 128 plus or minus 120 stays within 8 to 248, so no stripe overflows the byte.
            map.pixels.emplace_back(static_cast<uint8_t>(128 + 120 * std::sin(lon * 5)),
                                    static_cast<uint8_t>(128 + 120 * std::sin(lat * 7)), 90, 255);
        }
    return map;
}

std::shared_ptr<Engine::Texture2D> AsTexture(const TileCutter::Map& map) {
    auto t = std::make_shared<Engine::Texture2D>(map.width, map.height, Engine::TextureFormat::RGBA32, false);
    t->SetPixels32(map.pixels);
    t->Apply();
    return t;
}

class TileRender : public ObjHDTest {
protected:
    TileRender() {
        // The resource folder is set before the resets, so that what is looked up afterwards comes
        // from it; the 1 replaces a value already in the environment.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kSide, kSide);
        Engine::Shader::SetGlobalFloat("_SkyDayAlpha", 0);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
    }
    ~TileRender() override {
        // The renderer member dies before the base destructor runs, which still uses the player,
        // so the player must let go of it first.
        player.SetRenderer(nullptr);
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    // Draws whatever is in the scene in one frame. The camera is made anew with the same settings
    // for each call, so both globes are seen through the same view.
    std::vector<Engine::Color32> Draw(const char* png) {
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        cam->SetOrthographic(true);
        // The size is half the picture's height: 160 units for 320 pixels make one unit one pixel.
        cam->SetOrthographicSize(kSide / 2.0f);
        cam->SetNearClipPlane(0.1f);
        // From z = -1000 the globe spans depths 850 to 1150, well between the two planes.
        cam->SetFarClipPlane(2000);
        cam->transform()->SetPosition(Engine::Vector3(0, 0, -1000));
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kSide, kSide);
        TestSupport::WritePng(png, pixels, kSide, kSide);
        Engine::Object::DestroyImmediate(cam->sceneObject());
        return pixels;
    }

    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

TEST_F(TileRender, TheTiledGlobeShowsWhatTheOrdinaryGlobeShows) {
    const TileCutter::Map map = Stripes();
    const TileCutter::Map flat{1, 1, {Engine::Color32(128, 128, 255, 255)}};
    ASSERT_TRUE(
        TileCutter::WritePack((home / "Storage" / "Moon").string(), 1, {{"_MainTex", map}, {"_BumpTex", flat}}, 64));

    // The ordinary globe, lit from the camera.
    auto* globe = Engine::SceneObject::Create("Globe");
    globe->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    globe->AddComponent<Engine::MeshFilter>()->SetSharedMesh(SphereMesh::Build(48, 96));
    auto planet = std::make_shared<Engine::Material>(Engine::Shader::Find("Morvane/Planet"));
    planet->SetTexture("_MainTex", AsTexture(map));
    // Points from the globe to the light, here towards the camera on -z.
    planet->SetVector("_LightDir", Engine::Vector4(0, 0, -1, 0));
    planet->SetVector("_ShadowIntensity", Engine::Vector4(0.2f, 0.8f, 0, 0));
    globe->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(planet);
    const auto ordinary = Draw("hd_globe_ordinary.png");
    // Gone before the second picture, or both globes would be drawn in it.
    Engine::Object::DestroyImmediate(globe);

    // The tiled globe, seen by the quadtree's viewer as it is on screen: a 150 px disc.
    viewer.position = MathLib::Vector3D(0, 0, -1000.0 / kRadius);
    viewer.height = viewer.width = kSide;
    // The quadtree measures in globe radii: the camera is 1000 / 150 = 6.67 away and half the
    // picture is 160 / 150 = 1.07 high, so the tangent is 0.16.
    viewer.tan = (kSide / 2.0) / kRadius / (1000.0 / kRadius);
    Obj6* root = MakeGlobe("moon", 1, {"_MainTex", "_BumpTex"});
    root->layers[0]->sh = Engine::Shader::Find("Surface/PlanetBump");
    ASSERT_TRUE(root->layers[0]->sh);
    root->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    root->radius = 1;
    root->hasCamera = true;
    root->SetCommonDrawLayer(1);
    root->SetLightPos(HDSurface::PackLight(Engine::Vector3(0, 0, -1)));
    Engine::Shader::SetGlobalColor("_ColorHD", Engine::Color(1, 1, 1, 1));
    Engine::Shader::SetGlobalVector("_ShadowIntensityHD", Engine::Vector4(0.2f, 0.8f, 0, 0));
    Obj* zm = Face(root, 0);
    // Five tiles are the root and its four level-1 children. Each must report its material ready,
    // or the picture could be taken too early.
    ASSERT_TRUE(StepUntil([&] {
        if (!root->IsReady() || zm->tileList.size() != 5) return false;
        for (ObjTile* t : zm->tileList)
            if (!t->MaterialReady()) return false;
        return true;
    }));
    root->SetLightPos(HDSurface::PackLight(Engine::Vector3(0, 0, -1))); // onto the tiles made since
    // No HDSurface runs here to switch the drawing on, so the test does it.
    root->ShouldRender(true);
    const auto tiled = Draw("hd_globe_tiles.png");

    // Inside the disc the two pictures agree.
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Stops at 135 px, which keeps the rim, where small differences in outline show most,
            // out of the sums.
            if (std::hypot(x - kSide / 2.0 + 0.5, y - kSide / 2.0 + 0.5) > kRadius * 0.9) continue;
            const auto& p = ordinary[size_t(y) * kSide + x];
            const auto& q = tiled[size_t(y) * kSide + x];
            // Only red and green carry stripes; the map's blue is 90 throughout.
            const double a = p.r + p.g, b = q.r + q.g;
            sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
            ++n;
        }
    ASSERT_GT(n, 1000);
    // The correlation of the two pictures is their covariance over the root of both variances. It
    // ignores a change of scale or offset, so a dim picture could still pass 0.9, hence the check
    // of the means after it.
    const double cov = sab / n - sa / n * sb / n;
    const double r = cov / std::sqrt((saa / n - sa / n * sa / n) * (sbb / n - sb / n * sb / n));
    EXPECT_GT(r, 0.9);
    EXPECT_GT(sb / n, 0.5 * sa / n); // lit like the globe, not dark
    // Nothing outside the disc.
    EXPECT_LT(tiled[size_t(5) * kSide + 5].r + tiled[size_t(5) * kSide + 5].g, 5);
}

} // namespace
