/*
 * Checks the viewer's conversions between zoom scale, universal field of view and camera field of
 * view, then how it takes its position from a live camera. The conversions are static and need no
 * scene; only the last test starts a player.
 */
#include "app/Interface/VuvOvedPanel/Graph/NaturalViewer.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

namespace {

using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::NaturalViewer;

TEST(NaturalViewer, ScaleAndFieldOfViewRoundTrip) {
    EXPECT_NEAR(NaturalViewer::FovByScale(0), 90.0, 1e-12);
    EXPECT_NEAR(NaturalViewer::ScaleByFov(90), 0.0, 1e-12);
    // One step of 1/28 halves the half angle's tangent.
    EXPECT_NEAR(std::tan(NaturalViewer::FovByScale(1.0 / 28) / 2 * NaturalViewer::kDegToRad), 0.5, 1e-12);
    // The negative scale stands for a field wider than 90°, which has to survive the round trip as
    // well.
    for (double s : {-0.05, 0.0, 0.013, 0.1, 0.5, 1.0}) {
        EXPECT_NEAR(NaturalViewer::ScaleByFov(NaturalViewer::FovByScale(s)), s, 1e-12) << s;
    }
}

TEST(NaturalViewer, UniversalFieldIsTheLongerSide) {
    // Landscape 1920 x 1080: the horizontal angle; portrait: the camera's own.
    EXPECT_NEAR(NaturalViewer::universalFOVbyCamera(60, 1080.0 / 1920), 91.49, 0.01);
    // The second argument is height over width. Below 1 the half angle's tangent is divided by it:
    // tan 30° * 1920 / 1080 = 1.026, which is 91.49° in full. From 1 up the angle stays as it is.
    EXPECT_DOUBLE_EQ(NaturalViewer::universalFOVbyCamera(60, 1920.0 / 1080), 60.0);
    for (double h2w : {0.3, 0.5625, 0.99}) {
        const double u = NaturalViewer::universalFOVbyCamera(45, h2w);
        EXPECT_NEAR(NaturalViewer::cameraFOVbyUniversal(u, h2w), 45.0, 1e-9) << h2w;
    }
    // The way back multiplies by the ratio, 2 * 0.5 = 1, but only in landscape; at 1.5 the tangent
    // is kept.
    EXPECT_DOUBLE_EQ(NaturalViewer::cameraTanByUniversal(2.0, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(NaturalViewer::cameraTanByUniversal(2.0, 1.5), 2.0);
}

TEST(NaturalViewer, PositionFollowsTheCameraUnlessOverridden) {
    Engine::HeadlessPlayer player;
    auto* node = Engine::SceneObject::Create("GraphCamera");
    auto* camera = node->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(50);
    node->transform()->SetPosition(Engine::Vector3(3, -4, 5));
    NaturalViewer viewer(camera, nullptr);
    EXPECT_EQ(viewer.Position(), Vector3D(3, -4, 5));
    // The camera is moved after the viewer was made, so a position copied in the constructor would
    // fail the next check.
    node->transform()->SetPosition(Engine::Vector3(7, 8, 9));
    EXPECT_EQ(viewer.Position(), Vector3D(7, 8, 9));
    // Once set, the function wins over the camera, which still stands at (7, 8, 9).
    viewer.GetPosition = [] { return Vector3D(100, 0, -360); };
    EXPECT_EQ(viewer.Position(), Vector3D(100, 0, -360));
    // The identity mapping, both ways.
    const Engine::Vector3 scene = viewer.AstroToScene(Vector3D(1.5, -2.5, 3.5), false, false);
    EXPECT_EQ(scene, Engine::Vector3(1.5f, -2.5f, 3.5f));
    EXPECT_EQ(viewer.SceneToAstro(Vector3D(1, 2, 3)), Vector3D(1, 2, 3));
    // The tangent is that of half the camera's 50° field.
    EXPECT_NEAR(viewer.Tan(), std::tan(25 * NaturalViewer::kDegToRad), 1e-9);
    EXPECT_EQ(viewer.MaxFOV(), 90.0);
    EXPECT_EQ(viewer.TrackedObject(), nullptr);
    player.Quit();
}

} // namespace
