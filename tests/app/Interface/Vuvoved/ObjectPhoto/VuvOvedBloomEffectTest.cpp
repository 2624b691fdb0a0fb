// The glow's mask follows the body's rectangle on the named camera only and
// only where the device allows the Sun effect; its target is kept while the
// size holds, and an empty rectangle makes no glow.
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedBloomEffect.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Utils/VisualState.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane;
using namespace Morvane::Noctilo::VuvOved;

// One camera and one quad body with the glow on it. The tests call the effect's camera step by
// hand and never step the player, so a change of the mask comes from the call just made.
class PhotoBloom : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        // The function reads quality at every call, so a test can switch the level midway. It
        // captures the fixture, which is why TearDown has to clear it.
        Sky::VisualState::SupportSunEffect = [this] { return quality > 1; };
        // A camera where one unit is one pixel, looking along +z at a flat body.
        auto* eye = Engine::SceneObject::Create("CaptureCamera");
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetEnabled(false);
        camera->SetOrthographic(true);
        // The orthographic size is half the view's height: 2 x 320 units over 640 pixels gives one
        // pixel a unit.
        camera->SetOrthographicSize(320);
        camera->SetTargetTexture(std::make_shared<Engine::RenderTexture>(640, 640, 24));
        eye->transform()->SetPosition(Engine::Vector3(0, 0, -10));
        body = Engine::SceneObject::Create("Sun");
        body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Quad(100, 300));
        body->AddComponent<Engine::MeshRenderer>();
        glow = body->AddComponent<VuvOvedBloomEffect>();
        // Without a border the expected rectangle is the quad's own size, 100 x 300.
        glow->border = 0;
        glow->actualCameraName = "CaptureCamera";
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(body);
        Engine::Object::DestroyImmediate(camera->sceneObject());
        Sky::VisualState::SupportSunEffect = nullptr;
        Engine::Resources::Reset();
    }
    static std::shared_ptr<Engine::Mesh> Quad(float w, float h) {
        auto m = std::make_shared<Engine::Mesh>("Body");
        m->SetVertices({{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}});
        m->SetTriangles({0, 1, 2, 2, 1, 3}, 0);
        m->RecalculateBounds();
        return m;
    }

    // Declared as a member so that it exists before SetUp makes scene objects and outlives
    // TearDown, which destroys them.
    Engine::HeadlessPlayer player;
    int quality = 2;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* body = nullptr;
    VuvOvedBloomEffect* glow = nullptr;
};

// The quarter is of the area, so each side is halved: 100 x 300 gives 50 x 150, and the short side
// sends both to 64.
TEST_F(PhotoBloom, TheMaskIsAQuarterOfTheRectangleButNeverBelow64) {
    glow->AfterCameraDrawn(*camera);
    ASSERT_TRUE(glow->maskTexture);
    EXPECT_EQ(glow->maskTexture->width(), 64) << "50 is below 64: both sides become 64";
    EXPECT_EQ(glow->maskTexture->height(), 64);
    EXPECT_NEAR(glow->effectRect.width, 100, 0.5);
    EXPECT_NEAR(glow->effectRect.height, 300, 0.5);
    const auto first = glow->maskTexture;
    glow->AfterCameraDrawn(*camera);
    EXPECT_EQ(glow->maskTexture, first) << "the target is reused while its size holds";

    // Halved, 200 x 140 gives 100 x 70. Both sides pass 64, so the true proportions show, and the
    // 64 x 64 target has to be replaced.
    body->GetComponent<Engine::MeshFilter>()->SetSharedMesh(Quad(200, 140));
    glow->AfterCameraDrawn(*camera);
    ASSERT_TRUE(glow->maskTexture);
    EXPECT_EQ(glow->maskTexture->width(), 100);
    EXPECT_EQ(glow->maskTexture->height(), 70);
}

// No draw here may succeed: each check expects a null mask, so one case that made a target would
// spoil those after it.
TEST_F(PhotoBloom, OtherCamerasLowQualityAndEmptyRectanglesGetNoGlow) {
    // The effect knows its camera by the scene object's name, so renaming the same camera makes it
    // a foreign one.
    camera->sceneObject()->SetName("ObserverCamera");
    glow->AfterCameraDrawn(*camera);
    EXPECT_FALSE(glow->maskTexture) << "another camera";
    // The name goes back first, so that quality alone can refuse the next draw.
    camera->sceneObject()->SetName("CaptureCamera");
    quality = 1;
    glow->AfterCameraDrawn(*camera);
    EXPECT_FALSE(glow->maskTexture) << "quality 1";
    quality = 2;
    // Off the picture: the rectangle clamps to nothing.
    body->transform()->SetPosition(Engine::Vector3(5000, 0, 0));
    // The quad now spans 4950 to 5050 while the picture ends at 320. UpdateMask is called directly
    // to see its own answer as well as the missing target.
    EXPECT_FALSE(glow->UpdateMask(*camera));
    EXPECT_FALSE(glow->maskTexture);
    // The body returns to the centre, where it would glow, so the disabled renderer is the one
    // reason left.
    body->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    body->transform()->SetPosition(Engine::Vector3(0, 0, 0));
    glow->AfterCameraDrawn(*camera);
    EXPECT_FALSE(glow->maskTexture) << "a body not drawn has no glow";
}

} // namespace
