// A flattened, banded globe drawn by the GPU through the body and its surface:
// the disc keeps Jupiter's polar flattening and shows its bands along the
// central meridian. The picture is written to the working folder for review.
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

#include <cmath>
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

struct GlobeRender : BodyTest {
    GlobeRender() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kSide, kSide);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
    }
    ~GlobeRender() override {
        player.SetRenderer(nullptr);
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    std::vector<Engine::Color32> Draw(const char* png) {
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(kSide / 2.0f);
        cam->SetNearClipPlane(0.1f);
        cam->SetFarClipPlane(2000);
        cam->transform()->SetPosition(Engine::Vector3(0, 0, -1000));
        player.Step();
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kSide, kSide);
        Engine::Texture2D picture(kSide, kSide, Engine::TextureFormat::RGBA32, false);
        picture.SetPixels32(pixels);
        const auto bytes = picture.EncodeToPNG();
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return pixels;
    }

    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

TEST_F(GlobeRender, JupitersDiscIsFlattenedAndBanded) {
    auto* body = MakeBody(Planet(5), {"Solid"});
    body->transform()->SetLocalScale(Engine::Vector3(kRadius, kRadius, kRadius));
    BaseSurface* globe = body->GetSurface("Solid");
    ASSERT_TRUE(globe);
    auto shader = Engine::Shader::Find("Morvane/Planet");
    ASSERT_TRUE(shader);
    auto material = std::make_shared<Engine::Material>(shader);
    material->SetTexture("_MainTex", Bands());
    material->SetVector("_LightDir", Engine::Vector4(0.35f, 0.1f, -1, 0));
    globe->sceneObject()->AddComponent<Engine::MeshFilter>()->SetSharedMesh(SphereMesh::Build(48, 96));
    globe->sceneObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);

    const auto px = Draw("globe_jupiter.png");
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

} // namespace
