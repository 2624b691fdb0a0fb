/*
 * Draws a boosted sleigh with its two particle trails through the real renderer and judges the
 * picture by its pixels. Santa's own update moves him, the player's step lets the scene object
 * follow and the frame be drawn, and a camera at the origin is then turned to put the sleigh in
 * the centre. The pixels read back must show a red body there and trail light mainly on the side
 * away from the flight. The picture is also written to a PNG file.
 */
#include "platform/Rendering/ParticleSystem.h"
#include "sky/Objects/Santa/ISantaViewer.h"
#include "sky/Objects/Santa/ProceduralSleighModel.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Santa/SantaSceneObject.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

using namespace Morvane;

namespace {

constexpr int kW = 480, kH = 270;

// Astro units over 40 and unturned: the loop is about 5 units away.
class Viewer : public Sky::ISantaViewer {
public:
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& p, bool, bool) const override {
        return static_cast<Engine::Vector3>(p * (1.0 / 40.0));
    }
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& q, bool) const override {
        return static_cast<Engine::Quaternion>(q);
    }
};

// A stand-in sleigh: a long box along the path's forward axis, in the model's own axes.
std::shared_ptr<Engine::Mesh> SleighMesh(const Engine::Quaternion& modelRotation) {
    // The box is longest along z, the forward axis. Building it with the inverse of modelRotation
    // cancels that rotation when the model is shown, so the long side lies along the flight.
    const Sky::ProceduralSleighModel::Box box{{0, 0, 0}, {0.12f, 0.08f, 0.3f}};
    return Sky::ProceduralSleighModel::BoxesMesh({&box, 1}, Engine::Quaternion::Inverse(modelRotation));
}

class SantaRender : public ::testing::Test {
protected:
    SantaRender() {
        // A value already in the environment wins; otherwise the source tree's resources are used.
        // The resets below drop state that outlives a single test.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        Engine::Screen::SetSize(kW, kH);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kW, kH, 24);
    }
    ~SantaRender() override {
        // The renderer is detached before Quit, so shutting the scene down cannot reach it.
        player.SetRenderer(nullptr);
        player.Quit();
        Engine::Screen::ResetForTests();
    }
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
    // Declared last and so destroyed first, before the renderer it was given as a raw pointer.
    Engine::HeadlessPlayer player;
};

TEST_F(SantaRender, TheSleighFliesTintedWithTwoTrailsLeftBehindInTheSky) {
    auto santa = std::make_shared<Sky::Santa>(0.0f);
    Viewer viewer;
    Engine::SceneObject* sky = Engine::SceneObject::Create("Sky");
    Engine::SceneObject* node = Engine::SceneObject::Create("Prefabs/Santa(Clone)", sky);
    // The node stays inactive until Santa, the viewer and the colour are set, so the component
    // does not start work without them.
    node->SetActive(false);
    auto* drawing = node->AddComponent<Sky::SantaSceneObject>();
    drawing->SetSanta(santa);
    drawing->Viewer = &viewer;
    drawing->SantaColor = [] { return Engine::Color(0.9f, 0.2f, 0.15f, 1.0f); };
    node->SetActive(true);

    Engine::SceneObject* model = Engine::SceneObject::Create("tw_santa_mid", node);
    model->AddComponent<Engine::MeshFilter>()->SetSharedMesh(SleighMesh(santa->modelRotation));
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/Santa")));
    auto particles = std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/SantaParticle"));
    for (int side = 0; side < 2; ++side) {
        Engine::SceneObject* trail =
            Engine::SceneObject::Create(side ? "Particle System Right" : "Particle System Left", model);
        // The offsets are meant along the flight, 0.1 to either side and 0.3 behind the middle;
        // the inverse rotation turns them into the model's own axes. The emitting direction below
        // is turned the same way, to point backwards.
        trail->transform()->SetLocalPosition(Engine::Quaternion::Inverse(santa->modelRotation) *
                                             Engine::Vector3(side ? 0.1f : -0.1f, 0, -0.3f));
        trail->transform()->SetLocalRotation(Engine::Quaternion::Inverse(santa->modelRotation) *
                                             Engine::Quaternion::LookRotation(Engine::Vector3::back()));
        trail->AddComponent<Engine::MeshFilter>();
        trail->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(particles);
        auto* system = trail->AddComponent<Engine::ParticleSystem>();
        system->rateOverTimeMultiplier = 30.0f;
        system->startLifetime = 1.5f;
        system->startSpeed = 0.05f;
        system->startSize = 0.06f;
        system->coneAngle = 10.0f;
    }
    // This comes after the trails exist, because the scene object takes its left and right
    // particle systems from the model it is handed.
    drawing->OnModelLoaded(model);

    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetTargetTexture(target);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.01f, 0.015f, 0.04f, 1));
    camera->SetNearClipPlane(0.1f);
    camera->SetFieldOfView(30.0f);
    // A boosted sleigh, for long trails, then the camera turned on where it is.
    santa->Accelerate();
    // Ninety steps of 1/30 s make 3 seconds, twice the start lifetime of 1.5 s set above. Santa
    // moves first in each round, so the step draws his new place.
    for (int i = 0; i < 90; ++i) {
        santa->Update({}, MathLib::QuaternionD::identity(), MathLib::QuaternionD::identity(), 1.0f, 1.0f / 30.0f);
        player.Step(1.0 / 30.0);
    }
    const Engine::Vector3 at = node->transform()->position();
    camera->transform()->SetRotation(Engine::Quaternion::LookRotation(at.normalized()));
    // A step of no length draws the frame with the turned camera without moving the sleigh or its
    // trails on.
    player.Step(0.0);
    const auto pixels = device->ReadPixels(target, 0, 0, kW, kH);
    TestSupport::WritePng("santa-sleigh.png", pixels, kW, kH);

    // The red body sits at the centre; the trails' light lies behind it, not in front.
    const Engine::Color32 centre = pixels[size_t(kH / 2 * kW + kW / 2)];
    EXPECT_GT(centre.r, 100);
    EXPECT_GT(centre.r, centre.g * 2);
    int behind = 0, ahead = 0;
    // The rotation of Santa ends with modelRotation; applying the inverse first removes it and
    // leaves the direction of flight.
    const Engine::Vector3 tangent =
        (santa->rotation() * (Engine::Quaternion::Inverse(santa->modelRotation) * Engine::Vector3::forward()));
    // A point 0.6 ahead is projected only for its direction from the centre of the picture.
    const Engine::Vector3 onScreen = camera->WorldToScreenPoint(at + tangent * 0.6f);
    const float tx = onScreen.x - kW / 2.0f, ty = onScreen.y - kH / 2.0f;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Engine::Color32 p = pixels[size_t(y * kW + x)];
            // Pixel centres are measured from the middle of the picture, and the sign of the
            // product with (tx, ty) sorts them. With the flight to the right, tx = 100 and ty = 0,
            // a pixel at x = 140 has px = -99.5 and counts as behind.
            const float px = x + 0.5f - kW / 2.0f, py = y + 0.5f - kH / 2.0f;
            // Lit trail pixels away from the body.
            if (p.r < 60 || px * px + py * py < 45.0f * 45.0f) continue;
            (px * tx + py * ty > 0 ? ahead : behind) += 1;
        }
    EXPECT_GT(behind, 20);
    // Some stray light ahead is allowed: 21 pixels behind pass with 5 ahead but not with 6.
    EXPECT_GT(behind, ahead * 4);
}

} // namespace
