/*
 * Checks the sky camera's geometry without running frames: conversion between field and scale,
 * projection matrices, astronomical and scene coordinates, screen positions, the layers' cameras
 * and detail levels. The fixture supplies a viewer on a screen of 2000 by 1000 pixels, and many
 * expected numbers follow from that size. Setters act at once, so a test changes field, rotation
 * or position and reads the result directly.
 */
#include "app/Objects/Sky/SkyViewerScript.h"

#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::SkyViewerScript;

namespace {

// Radians in one degree; multiply by it to get radians and divide by it to get degrees.
constexpr double kDeg = std::numbers::pi / 180.0;

// The player member is built before the constructor body runs, so the viewer is created while a
// player exists. The screen is sized first because the viewer's fields depend on its sides.
class SkyViewer : public ::testing::Test {
protected:
    SkyViewer() {
        Engine::Screen::SetSize(2000, 1000);
        viewer = Engine::SceneObject::Create("Viewer")->AddComponent<SkyViewerScript>();
    }
    ~SkyViewer() override {
        // The player quits before the global screen size is put back, so the next test starts from
        // the default.
        player.Quit();
        Engine::Screen::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    SkyViewerScript* viewer = nullptr;
};

TEST(SkyViewerScale, FieldAndScaleConvertBothWays) {
    EXPECT_FLOAT_EQ(SkyViewerScript::FovByScale(0.0), 90.0f);
    // The tangent of the half field is 2 to the power of -28 times the scale. Scale 0 gives a
    // tangent of 1 and 90 degrees; scale 1 gives 2 to the -28, the narrowest field.
    EXPECT_NEAR(SkyViewerScript::FovByScale(1.0), 4.2688682e-7, 1e-13);
    EXPECT_NEAR(SkyViewerScript::MinFov(), 2.0 * std::atan(std::exp2(-28.0)) / kDeg, 1e-13);
    EXPECT_NEAR(SkyViewerScript::ScaleByFov(90.0), 0.0, 1e-12);
    EXPECT_NEAR(SkyViewerScript::ScaleByFov(4.2688682e-7), 1.0, 1e-6);
    // Each 1/28 of scale halves the tangent of the half field.
    EXPECT_NEAR(std::tan(SkyViewerScript::FovByScale(1.0 / 28.0) / 2 * kDeg), 0.5, 1e-6);
    for (double s : {0.0, 0.05, 0.2027, 0.5, 0.65, 0.9, 1.0})
        EXPECT_NEAR(SkyViewerScript::ScaleByFov(SkyViewerScript::FovByScale(s)), s, 2e-6) << s;
}

TEST_F(SkyViewer, UniversalFieldSpansTheLongerSide) {
    viewer->SetUniversalFieldOfView(90.0);
    // The universal field spans the 2000 pixel side and the plain field the height. A tangent of 1
    // across the width is 0.5 across the height.
    EXPECT_NEAR(viewer->FieldOfView(), 2.0 * std::atan(0.5) / kDeg, 1e-4); // 53.13 degrees
    EXPECT_NEAR(viewer->FieldOfView(), 53.130102, 1e-4);
    EXPECT_NEAR(viewer->Scale(), 0.0, 1e-12);
    EXPECT_NEAR(viewer->Tan(), 0.5, 1e-6);
    EXPECT_NEAR(viewer->UniversalTan(), 1.0, 1e-6);
    viewer->SetFieldOfView(20.0);
    // The other way round the tangent is doubled, not the angle: 20 degrees of height give about
    // 38.85 degrees of width, not 40.
    EXPECT_NEAR(viewer->UniversalFieldOfView(), 2.0 * std::atan(2.0 * std::tan(10.0 * kDeg)) / kDeg, 1e-4);
    Engine::Screen::SetSize(1000, 2000); // portrait: the two agree
    viewer->SetUniversalFieldOfView(70.0);
    EXPECT_FLOAT_EQ(viewer->FieldOfView(), 70.0f);
}

TEST_F(SkyViewer, SettersIgnoreValuesThatAreNoField) {
    viewer->SetUniversalFieldOfView(40.0);
    int raised = 0;
    // The listener is installed after the valid field has been set, so that change is not counted.
    viewer->OnScaleChanged = [&](float) { ++raised; };
    // Zero, negative, NaN and infinite fields leave the view as it was and raise no event.
    for (double bad : {0.0, -5.0, std::nan(""), double(INFINITY)}) {
        viewer->SetUniversalFieldOfView(bad);
        viewer->SetFieldOfView(bad);
    }
    viewer->SetScale(std::nan(""));
    EXPECT_FLOAT_EQ(viewer->UniversalFieldOfView(), 40.0f);
    EXPECT_EQ(raised, 0);
    // A valid scale raises exactly one event, which shows that the listener was working all along.
    viewer->SetScale(0.25);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(viewer->UniversalFieldOfView(), SkyViewerScript::FovByScale(0.25));
}

TEST_F(SkyViewer, StarCameraMatricesAreRotationOnly) {
    auto* camera = Engine::SceneObject::Create("StarCamera")->AddComponent<Engine::Camera>();
    viewer->StarCamera = camera;
    viewer->SetUniversalFieldOfView(90.0);
    const QuaternionD q = QuaternionD::EulerDeg(-30, 120, 0);
    viewer->SetPosition(Vector3D(1e6, -2e5, 3e4)); // the stars ignore where the observer is
    viewer->SetRotation(q);
    const Engine::Matrix4x4& p = camera->projectionMatrix();
    const double t = viewer->Tan();
    // The height over the width, divided by the tangent: with a tangent of 0.5 this is 1, and the
    // vertical factor in the next row is 2.
    EXPECT_NEAR(p(0, 0), 1000.0 / (2000.0 * t), 1e-6);
    EXPECT_NEAR(p(1, 1), 1.0 / t, 1e-6);
    // With the near plane at 0.1 and the far plane at 2, this is -2 / 1.9, and the next term is
    // -0.2 / 1.9.
    EXPECT_FLOAT_EQ(p(2, 2), -20.0f / 19.0f);
    EXPECT_FLOAT_EQ(p(2, 3), -2.0f / 19.0f);
    EXPECT_FLOAT_EQ(p(3, 2), -1.0f);
    EXPECT_EQ(p(3, 3), 0.0f);
    EXPECT_EQ(p, viewer->StarProjection());
    // Depth runs 0 at 0.1 to 1 at 2 units along the view.
    const Vector3D forward = q * Vector3D(0, 0, 1);
    for (auto [distance, depth] : {std::pair{0.1, 0.0}, std::pair{2.0, 1.0}, std::pair{1.0, 18.0 / 19.0}}) {
        Vector3D w = forward * distance;
        Engine::Vector4 eye = camera->worldToCameraMatrix() * Engine::Vector4(float(w.x), float(w.y), float(w.z), 1.0f);
        // At distance 1 the depth is 20/19 - 2/19 = 18/19, so most of the depth range is used up
        // close to the camera.
        Engine::Vector4 clip = p * eye;
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-5) << distance;
        // Camera space looks along negative z, so a point ahead has a negative coordinate.
        EXPECT_NEAR(eye.z, -distance, 1e-5);
    }
    // The translation column stays zero although the observer is more than a million units away.
    EXPECT_EQ(camera->worldToCameraMatrix()(0, 3), 0.0f);
    EXPECT_EQ(camera->worldToCameraMatrix()(2, 3), 0.0f);
}

TEST_F(SkyViewer, AstroAndSceneRoundTrip) {
    viewer->SetRotation(QuaternionD::EulerDeg(10, 200, 5));
    viewer->SetPosition(Vector3D(12345.5, -678.25, 9.0));
    const Vector3D astro(12346.0, -670.0, 20.0);
    for (bool fixed : {false, true})
        for (bool ignore : {false, true}) {
            Engine::Vector3 scene = viewer->AstroToScene(astro, fixed, ignore);
            Vector3D back = viewer->SceneToAstro(Vector3D(scene), fixed, ignore);
            // With the position ignored, coordinates near 12346 go through floats in steps of
            // about 0.001, which is why that tolerance is wider.
            EXPECT_NEAR((back - astro).magnitude(), 0.0, ignore ? 2e-3 : 1e-5) << fixed << ignore;
        }
    // Relative to the observer the small offset keeps its single-precision digits.
    Engine::Vector3 near = viewer->AstroToScene(astro, false, false);
    EXPECT_NEAR(near.x, 0.5f, 1e-6);
    EXPECT_NEAR(near.y, 8.25f, 1e-6);
    // In fixed-camera mode the view direction becomes +z.
    Engine::Vector3 ahead = viewer->AstroToScene(viewer->Forward(), true, true);
    EXPECT_NEAR(ahead.z, 1.0f, 1e-6);
    const QuaternionD r = QuaternionD::EulerDeg(3, 4, 5);
    QuaternionD rb = viewer->SceneToAstro(QuaternionD(viewer->AstroToScene(r, true)), true);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(rb, r)), 1.0, 1e-6);
}

TEST_F(SkyViewer, ScreenCentredPointsAndTheDiscVisibilityEdge) {
    viewer->SetUniversalFieldOfView(90.0);
    viewer->SetRotation(QuaternionD::EulerDeg(0, 37, 0));
    const QuaternionD q = viewer->Rotation();
    // A point at right angles to the view or behind it has no screen position and is reported as
    // (0, 0, -1). Callers must look at z before using x and y.
    EXPECT_EQ(viewer->WorldToScreenCenteredPoint(q * Vector3D(1, 0, 0)), Vector3D(0, 0, -1));
    EXPECT_EQ(viewer->WorldToScreenCenteredPoint(q * Vector3D(0, 0, -1)), Vector3D(0, 0, -1));
    // The tangent is 0.5 for half the height of 500 pixels, so k is 1000 and an offset of 100 / k
    // lands 100 pixels from the centre.
    const double k = 500.0 / viewer->Tan(); // pixels per unit of tangent
    Vector3D p = viewer->WorldToScreenCenteredPoint(q * Vector3D(100.0 / k, -50.0 / k, 1));
    EXPECT_NEAR(p.x, 100.0, 1e-6);
    EXPECT_NEAR(p.y, -50.0, 1e-6);
    EXPECT_EQ(p.z, 1.0);
    // A disc of 40 px whose centre lies 19 px left of the left edge still reaches in; at 21 px it does not.
    for (auto [outside, visible] : {std::pair{19.0, true}, std::pair{21.0, false}}) {
        const double x = -(1000.0 + outside);
        // The disc's radius is 20 pixels and the left edge lies at -1000. A centre at -1019
        // reaches in to -999, one at -1021 only to -1001.
        EXPECT_EQ(viewer->GetVisibility(q * Vector3D(x / k, 0, 1), 40.0), visible) << outside;
    }
    EXPECT_TRUE(SkyViewerScript::InScreen(Vector3D(999, 499, 1)));
    // The edge itself is outside: x must stay below 1000, half the width.
    EXPECT_FALSE(SkyViewerScript::InScreen(Vector3D(1000, 0, 1)));
    EXPECT_FALSE(SkyViewerScript::InScreen(Vector3D(0, 0, -1)));
    // At 90 degrees the edge of the longer side has a tangent of 1, so 0.9 is inside and 1.1
    // outside.
    EXPECT_TRUE(viewer->GetFastVisibility(q * Vector3D(0.9, 0, 1)));
    EXPECT_FALSE(viewer->GetFastVisibility(q * Vector3D(1.1, 0, 1)));
}

TEST_F(SkyViewer, ATrackedBodyHoldingTheOriginMovesTheObserverCamera) {
    auto make = [](const char* name) { return Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>(); };
    viewer->ObserverCamera = make("ObserverCamera");
    viewer->AmbientCamera = make("AmbientCamera");
    viewer->ConstellationCamera = make("ConstellationCamera");
    // Turned by 90 degrees the view looks along +x, so bodies placed at a larger x lie straight
    // ahead.
    viewer->SetRotation(QuaternionD::EulerDeg(0, 90, 0));
    std::optional<Vector3D> body;
    // The lambda reads body by reference, but the cameras are placed again only by a setter. Each
    // new value is therefore followed by SetPosition with the same place.
    viewer->TrackedOrigin = [&] { return body; };
    viewer->SetPosition(Vector3D(1000, 0, 0));
    // With no body holding the origin, the observer itself is the origin and its camera sits at
    // zero.
    EXPECT_EQ(Vector3D(viewer->ObserverCamera->transform()->localPosition()), Vector3D(0, 0, 0));
    EXPECT_TRUE(viewer->AmbientCamera->sceneObject()->activeSelf());
    // A tiny body 1.5 units ahead holds the origin: the observer sits 1.5 units behind it.
    body = Vector3D(1001.5, 0, 0);
    viewer->SetPosition(Vector3D(1000, 0, 0));
    EXPECT_EQ(Vector3D(viewer->ObserverCamera->transform()->localPosition()), Vector3D(0, 0, -1.5));
    EXPECT_EQ(Vector3D(viewer->AmbientCamera->transform()->localPosition()), Vector3D(0, 0, -1.5));
    EXPECT_TRUE(viewer->AmbientCamera->sceneObject()->activeSelf());
    EXPECT_EQ(viewer->AstroToScene(Vector3D(1001.5, 0, 0), false, false), Engine::Vector3(0, 0, 0));
    body = Vector3D(1003.0, 0, 0); // farther than 2 units: the ambient layer goes
    viewer->SetPosition(Vector3D(1000, 0, 0));
    EXPECT_FALSE(viewer->AmbientCamera->sceneObject()->activeSelf());
    EXPECT_TRUE(viewer->ConstellationCamera->sceneObject()->activeSelf());
    body = Vector3D(1500.0, 0, 0);
    viewer->SetPosition(Vector3D(1000, 0, 0));
    // At 500 units the constellation layer is switched off too, having still been on at 3.
    EXPECT_FALSE(viewer->ConstellationCamera->sceneObject()->activeSelf());
    viewer->SetCamerasActive(false);
    EXPECT_FALSE(viewer->ObserverCamera->sceneObject()->activeSelf());
}

TEST_F(SkyViewer, LevelOfDetailBlendBetweenTwoLevels) {
    // log2(2 x pixels) - 6: 64 px is level 1, 256 px level 3; the screen's longer side caps it.
    EXPECT_DOUBLE_EQ(viewer->LODCoef(64.0, 1, 3), 0.0);
    EXPECT_DOUBLE_EQ(viewer->LODCoef(128.0, 1, 3), 0.5);
    EXPECT_DOUBLE_EQ(viewer->LODCoef(256.0, 1, 3), 1.0);
    // The huge size is capped at 2000 pixels, giving level 5.97 and a coefficient of about 0.3
    // over 20 levels.
    EXPECT_DOUBLE_EQ(viewer->LODCoef(1e9, 0, 20), (std::log2(4000.0) - 6.0) / 20.0);
}

TEST(SkyViewerLod, PixelSizeToLevelOfDetail) {
    struct Case {
        double pixels;
        int lod;
    };
    // Level 1 starts at 48 pixels, and the starts of levels 2 and 3 double from there to 96 and
    // 192. Level 4 is the highest, however large the body is drawn.
    const Case cases[] = {{0.5, 0},   {1.0, 0},   {47.0, 0},  {48.0, 1},  {95.0, 1},  {96.0, 2},
                          {100.0, 2}, {191.0, 2}, {192.0, 3}, {383.0, 3}, {400.0, 4}, {1e5, 4}};
    for (const Case& c : cases) EXPECT_EQ(SkyViewerScript::LODByPixelSize(c.pixels), c.lod) << c.pixels;
}

} // namespace
