/*
 * Checks how the viewer control frames an object with its own camera: the distance it picks, the
 * layer it draws, how a drag orbits it and where its picture lands on screen. Each test hands the
 * control an object or none, then reads the result back from the real camera. A drag goes through
 * begin, moves and end, with frames run in between so that the turn reaches the camera.
 */
#include "app/InfoCamera/ObjectViewerControl.h"

#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::InfoCamera::ObjectViewerControl;

class ViewerControl : public ::testing::Test {
protected:
    ViewerControl() {
        Engine::Screen::SetSize(800, 600);
        auto* cameraNode = Engine::SceneObject::Create("ViewerCamera");
        camera = cameraNode->AddComponent<Engine::Camera>();
        globe = Engine::SceneObject::Create("Globe");
        globe->SetLayer(7);
        globe->transform()->SetPosition(Engine::Vector3(10, 0, 0));
        auto* node = Engine::SceneObject::Create("Viewer");
        // Kept inactive while the two targets are assigned, so the control first becomes active
        // with both in place.
        node->SetActive(false);
        control = node->AddComponent<ObjectViewerControl>();
        control->targetCamera = Engine::Ref<Engine::Camera>(camera);
        control->targetObject = Engine::Ref<Engine::SceneObject>(globe);
        node->SetActive(true);
    }
    ~ViewerControl() override {
        player.Quit();
        // The screen size is shared state, so it is put back for the tests that follow.
        Engine::Screen::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* globe = nullptr;
    ObjectViewerControl* control = nullptr;
};

TEST_F(ViewerControl, AnObjectFillsTwoThirdsOfTheHalfViewFromItsOwnLayer) {
    control->SetObject(globe, 2.0);
    EXPECT_TRUE(camera->sceneObject()->activeSelf());
    EXPECT_EQ(camera->cullingMask(), 1 << 7);
    // For radius 2 this is 3 / tan(22.5°), about 7.243, where the radius spans two thirds of the
    // half view.
    EXPECT_NEAR(control->viewer.CameraDistance, 2.0 * 1.5 / std::tan(22.5 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(camera->fieldOfView(), 45.0f, 1e-4f);
    // Looking along +z at the globe from its distance.
    const Engine::Vector3 p = camera->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, -static_cast<float>(control->viewer.CameraDistance), 1e-4f);
}

TEST_F(ViewerControl, NoObjectSwitchesTheCameraOffAndDrawsTheViewerLayer) {
    control->SetObject(nullptr, 1.0);
    EXPECT_FALSE(camera->sceneObject()->activeSelf());
    const int layer = ObjectViewerControl::DefaultLayer();
    // Fatal, because shifting by a negative layer below would be undefined.
    ASSERT_GE(layer, 0);
    EXPECT_EQ(camera->cullingMask(), 1 << layer);
    EXPECT_EQ(Engine::LayerMask::LayerToName(layer), "ObjectViewer");
}

TEST_F(ViewerControl, ADragTurnsTheCameraRoundTheObjectAndTheRectFollowsTheControl) {
    control->SetObject(globe, 1.0);
    control->size = Engine::Vector2(200, 100);
    control->position = Engine::Vector2(100, -50);
    control->OnBegin(Engine::Vector2(400, 300));
    for (int i = 0; i < 10; ++i) {
        control->OnMove(Engine::Vector2(400 + 5.0f * i, 300), Engine::Vector2(5, 0));
        player.RunFrame(1.0 / 60);
    }
    control->OnEnd();
    player.RunFrame(1.0 / 60);
    EXPECT_GT(QuaternionD::Angle(control->viewer.Rotation(), QuaternionD::identity()), 0.01);
    // The camera keeps its distance from the object whatever the turn.
    const Engine::Vector3 d = camera->transform()->position() - globe->transform()->position();
    // Compared with the control's own distance, so zooming would pass but drifting off the orbit
    // would not.
    EXPECT_NEAR(d.magnitude(), control->viewer.CameraDistance, 1e-4);
    const Engine::Rect r = camera->pixelRect();
    // The position is the centre's offset from the screen's centre: x is 100 - 200/2 + 800/2 =
    // 400, and y is -50 - 100/2 + 600/2 = 200.
    EXPECT_FLOAT_EQ(r.x, 100 - 100 + 400);
    EXPECT_FLOAT_EQ(r.y, -50 - 50 + 300);
    EXPECT_FLOAT_EQ(r.width, 200);
}

} // namespace
