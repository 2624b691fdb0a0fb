// The Sun's glow drawn by the GPU: a white Sun seen by the observer camera
// gains a soft fringe just outside its rim; a Sun the ground covers, a device
// without the effect and any other camera gain nothing. Pictures are written
// to the working folder for review.
#include "sky/Effects/EffectSun.h"

#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "sky/Utils/VisualState.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

using Morvane::Sky::EffectSun;
using Morvane::Sky::VisualState;

namespace {

constexpr int kSide = 256;
constexpr float kSunDistance = 100, kSunRadius = 15; // about 34 px across the rim at 60 degrees

struct SunGlow : GLScene {
    SunGlow() {
        Engine::Screen::SetSize(kSide, kSide);
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
        VisualState::SupportSunEffect = [this] { return allowed; };
        Engine::Shader::SetGlobalFloat("_ProjectionQuality", 0);
    }
    ~SunGlow() override {
        VisualState::SupportSunEffect = nullptr;
        Engine::Screen::ResetForTests();
    }

    Engine::Camera* Observer(const char* name) {
        auto* cam = MakeCamera(false);
        cam->sceneObject()->SetName(name);
        cam->SetFieldOfView(60);
        cam->SetFarClipPlane(1000);
        cam->transform()->SetPosition(Engine::Vector3(0, 0, 0));
        return cam;
    }

    static std::shared_ptr<Engine::Texture2D> White() {
        auto t = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
        t->Apply();
        return t;
    }

    // The Sun's globe with its own surface shader, and the glow on its node.
    EffectSun* Sun() {
        auto material = MakeMaterial("SunSurface2", Engine::Color(1, 1, 1, 1));
        for (const char* map : {"_MainTex", "_DetailLTex", "_DetailRTex", "_LightTex"})
            material->SetTexture(map, White());
        auto* sun = AddObject(Morvane::Sky::SphereMesh::Build(48, 96), material, kSunDistance, "Sun");
        sun->transform()->SetLocalScale(Engine::Vector3(kSunRadius, kSunRadius, kSunRadius));
        return sun->AddComponent<EffectSun>();
    }

    // A ground band in front of the Sun, drawn with its own matrix as the sky's ground is.
    void Ground(Engine::Camera& camera) {
        auto material = MakeMaterial("Sky/GroundLand", Engine::Color(0.1f, 0.3f, 0.1f, 1));
        material->SetColor("_DayColor", Engine::Color(0.1f, 0.3f, 0.1f, 1));
        auto* ground = AddObject(Quad(-40, -40, 40, 40), material, 50, "Ground");
        material->SetMatrix("mvp1", camera.projectionMatrix() * camera.worldToCameraMatrix() *
                                        ground->transform()->localToWorldMatrix());
    }

    std::vector<Engine::Color32> Draw(const char* png) {
        player.Step();
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kSide, kSide);
        TestSupport::WritePng(png, pixels, kSide, kSide);
        return pixels;
    }

    // Brightness a few pixels outside the rim, to the right of the centre.
    static int Fringe(const std::vector<Engine::Color32>& px, int outside) {
        const int rim = static_cast<int>(
            std::lround(std::tan(std::asin(kSunRadius / kSunDistance)) / std::tan(30 * 3.14159265 / 180) * kSide / 2));
        const auto& c = px[static_cast<size_t>(kSide / 2) * kSide + kSide / 2 + rim + outside];
        return c.r + c.g + c.b;
    }

    bool allowed = true;
};

TEST_F(SunGlow, TheObserverSeesAFringeOutsideTheRim) {
    Engine::Camera* camera = Observer(EffectSun::kObserverCamera);
    EffectSun* glow = Sun();
    glow->SetEnabled(false);
    const auto plain = Draw("sun_glow_off.png");
    glow->SetEnabled(true);
    const auto lit = Draw("sun_glow_on.png");
    EXPECT_EQ(Fringe(plain, 4), 0) << "nothing outside the rim without the glow";
    EXPECT_GT(Fringe(lit, 2), 60);
    EXPECT_GT(Fringe(lit, 2), Fringe(lit, 10)) << "the glow fades outwards";
    EXPECT_EQ(Fringe(lit, 40), 0) << "beyond the mask's rectangle";
    ASSERT_TRUE(glow->maskTexture);
    // 34 px of radius and 16 of border: 100 px, halved, is below 64.
    EXPECT_EQ(glow->maskTexture->width(), 64);
    EXPECT_EQ(glow->maskTexture->height(), 64);
    (void)camera;
}

TEST_F(SunGlow, NothingGlowsForACoveredSunAnotherCameraOrADeviceWithoutIt) {
    struct Case {
        const char* what;
        const char* camera;
        bool allowed, ground;
    };
    const Case cases[] = {
        {"the ground covers the Sun", EffectSun::kObserverCamera, true, true},
        {"another camera", "StarCamera", true, false},
        {"the device does not allow it", EffectSun::kObserverCamera, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        allowed = c.allowed;
        Engine::Camera* camera = Observer(c.camera);
        if (c.ground) Ground(*camera);
        EffectSun* glow = Sun();
        glow->SetEnabled(false);
        const auto plain = Draw("sun_glow_none_off.png");
        glow->SetEnabled(true);
        const auto drawn = Draw("sun_glow_none_on.png");
        int differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) differing += !Near(plain[i], drawn[i], 1);
        EXPECT_EQ(differing, 0);
        for (auto* o : {camera->sceneObject(), glow->sceneObject(), Engine::SceneObject::FindGlobal("Ground")})
            if (o) Engine::Object::DestroyImmediate(o);
    }
}

} // namespace
