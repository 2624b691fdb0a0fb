// The interface's camera conversions and node operations, on an 800 x 600
// camera target: screen and screen-centred pixels, viewports, world points
// through a camera, a node's covered screen rectangle, layers and full names.
#include <gtest/gtest.h>

#include <memory>

#include "common/Interface/CameraExtensions.h"
#include "common/Interface/SceneObjectExtensions.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace {

using Morvane::Interface::CameraExtensions;
using Morvane::Interface::SceneObjectExtensions;

class CameraAndNodeExtensionsTest : public ::testing::Test {
protected:
    // Rendering into a texture of fixed size makes the pixel values below independent of any
    // window. The reset comes first, so that textures from earlier tests do not count.
    CameraAndNodeExtensionsTest() {
        Engine::RenderTexture::ResetForTests();
        auto* node = Engine::SceneObject::Create("Camera");
        camera = node->AddComponent<Engine::Camera>();
        camera->SetTargetTexture(std::make_shared<Engine::RenderTexture>(800, 600, 0));
        camera->SetFieldOfView(60);
    }
    ~CameraAndNodeExtensionsTest() override { Engine::RenderTexture::ResetForTests(); }
    // A unit cube centred at `at`, with a renderer whose bounds it is.
    Engine::SceneObject* Cube(Engine::Vector3 at) {
        auto* node = Engine::SceneObject::Create("Cube");
        node->transform()->SetPosition(at);
        auto mesh = std::make_shared<Engine::Mesh>();
        std::vector<Engine::Vector3> v;
        // The three low bits of i choose the sign on x, y and z, which yields all eight corners: i
        // = 5 is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        mesh->SetVertices(v);
        // Only the bounds matter here, so the mesh gets no triangles. They are computed from the
        // vertices and must follow SetVertices.
        mesh->RecalculateBounds();
        node->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        node->AddComponent<Engine::MeshRenderer>();
        return node;
    }
    // As a member, the player is constructed before the constructor's body creates the camera
    // node.
    Engine::HeadlessPlayer player;
    Engine::Camera* camera = nullptr;
};

TEST_F(CameraAndNodeExtensionsTest, ScreenAndCentredPixelsDifferByHalfTheCamerasSize) {
    // Centred pixels are screen pixels minus (400, 300), half of the target: 123.5 - 400 = -276.5
    // and 17 - 300 = -283.
    const struct {
        Engine::Vector3 screen, centred;
    } cases[] = {
        {{0, 0, 5}, {-400, -300, 5}},
        {{400, 300, 0}, {0, 0, 0}},
        {{800, 600, -1}, {400, 300, -1}},
        {{123.5f, 17, 2}, {-276.5f, -283, 2}},
    };
    for (const auto& c : cases) {
        const auto centred = CameraExtensions::ScreenToScreenCenteredPoint(*camera, c.screen);
        EXPECT_FLOAT_EQ(centred.x, c.centred.x);
        EXPECT_FLOAT_EQ(centred.y, c.centred.y);
        EXPECT_FLOAT_EQ(centred.z, c.centred.z) << "z is passed through";
        // The way back starts from the expected value and not from the computed one, so an error
        // in the first conversion cannot cancel out in the second.
        const auto back = CameraExtensions::ScreenCenteredToScreenPoint(*camera, c.centred);
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
        const auto flat =
            CameraExtensions::ScreenToScreenCenteredPoint(*camera, Engine::Vector2(c.screen.x, c.screen.y));
        EXPECT_FLOAT_EQ(flat.x, c.centred.x);
        EXPECT_FLOAT_EQ(flat.y, c.centred.y);
    }
    // A viewport point of -1..1 spans the whole target.
    const auto corner = CameraExtensions::ScreenCenteredViewPortToScreenPoint(*camera, {-1, 1, 3});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 600);
    EXPECT_FLOAT_EQ(corner.z, 3);
    // This conversion takes the ordinary 0..1 viewport instead, where 0.5 is the middle and so
    // zero in centred pixels.
    const auto middle = CameraExtensions::ViewportToScreenCenteredPoint(*camera, {0.5f, 0.5f, 1});
    EXPECT_NEAR(middle.x, 0, 1e-3);
    EXPECT_NEAR(middle.y, 0, 1e-3);
    // Half the size is added before dividing: (200 + 400) / 800 = 0.75 and (-150 + 300) / 600 =
    // 0.25.
    const auto viewport = CameraExtensions::ScreenCenteredToViewportPoint(*camera, {200, -150, 1});
    EXPECT_NEAR(viewport.x, 0.75f, 1e-5);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-5);
}

TEST_F(CameraAndNodeExtensionsTest, AWorldPointComesBackThroughItsCentredScreenPoint) {
    // Straight ahead is the middle of the screen; off to the right is right of it.
    const auto ahead = CameraExtensions::WorldToScreenCenteredPoint(*camera, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-3);
    EXPECT_NEAR(ahead.y, 0, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-3);
    const Engine::Vector3 world(2, -1, 10);
    const auto centred = CameraExtensions::WorldToScreenCenteredPoint(*camera, world);
    EXPECT_GT(centred.x, 0);
    EXPECT_LT(centred.y, 0);
    // The way back depends on the depth kept in centred.z; x and y alone would only fix a ray.
    const auto back = CameraExtensions::ScreenCenteredToWorldPoint(*camera, centred);
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    EXPECT_NEAR(back.z, world.z, 1e-3);
}

TEST_F(CameraAndNodeExtensionsTest, TheCoveredRectangleIsWidenedByTheBorderAndKeptOnScreen) {
    // Centred ahead: symmetric about the middle, the border added on each side.
    auto* ahead = Cube({0, 0, 5});
    // A border of 0 gives the bare rectangle, against which the widened one is measured.
    const Engine::Rect tight = SceneObjectExtensions::GetObjectScreenRect(*ahead, *camera, 0);
    const Engine::Rect wide = SceneObjectExtensions::GetObjectScreenRect(*ahead, *camera, 10);
    EXPECT_NEAR(tight.x + tight.width / 2, 400, 1e-2);
    EXPECT_NEAR(tight.y + tight.height / 2, 300, 1e-2);
    // Rules out an empty or collapsed rectangle, which could also be symmetric about the middle.
    EXPECT_GT(tight.width, 20);
    EXPECT_NEAR(wide.x, tight.x - 10, 1e-3);
    // The border is added on both sides, so a border of 10 moves x by 10 but widens the rectangle
    // by 20.
    EXPECT_NEAR(wide.width, tight.width + 20, 1e-3);
    EXPECT_NEAR(wide.height, tight.height + 20, 1e-3);
    // Wholly off to the left: what is left is the border's strip at the left edge.
    auto* left = Cube({-40, 0, 5});
    // The rectangle has to be limited to the screen before the border is added and again
    // afterwards: the cube collapses to 0..0, grows to -7..7 and is cut to 0..7. With the border
    // added first, a cube this far out would leave no strip at all.
    const Engine::Rect strip = SceneObjectExtensions::GetObjectScreenRect(*left, *camera, 7);
    EXPECT_FLOAT_EQ(strip.x, 0);
    EXPECT_FLOAT_EQ(strip.width, 7);
    // Bigger than the screen: clamped to it.
    auto* near = Cube({0, 0, 0.6f});
    const Engine::Rect all = SceneObjectExtensions::GetObjectScreenRect(*near, *camera, 4);
    EXPECT_FLOAT_EQ(all.x, 0);
    EXPECT_FLOAT_EQ(all.y, 0);
    EXPECT_FLOAT_EQ(all.width, 800);
    EXPECT_FLOAT_EQ(all.height, 600);
}

TEST_F(CameraAndNodeExtensionsTest, LayersGoDownTheTreeAndTheFullNameRunsFromTheRoot) {
    auto* root = Engine::SceneObject::Create("Root");
    auto* panel = Engine::SceneObject::Create("Panel", root);
    auto* row = Engine::SceneObject::Create("Row", panel);
    // Starts at the middle node, so the test sees both that the child is reached and that the
    // parent keeps its layer 0.
    SceneObjectExtensions::SetLayerRecursively(panel, 9);
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(panel->layer(), 9);
    EXPECT_EQ(row->layer(), 9);
    EXPECT_EQ(SceneObjectExtensions::FullName(row), "Root/Panel/Row");
    EXPECT_EQ(SceneObjectExtensions::FullName(root), "Root");
    // A null node gives an empty name instead of failing.
    EXPECT_EQ(SceneObjectExtensions::FullName(nullptr), "");
}

} // namespace
