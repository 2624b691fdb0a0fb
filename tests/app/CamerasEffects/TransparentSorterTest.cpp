/*
 * Checks the draw order TransparentSorter gives its objects, and how OffsetByAngle turns a node
 * and scrolls its texture. The sorting tests register bodies at known places, then read either the
 * order handed back to each body or the sorter's own list. The turning test first checks the yaw
 * formula by itself, then steps a headless player so that the animation can run out to its end and
 * back again.
 */
#include "app/CamerasEffects/TransparentSorter.h"

#include "app/CamerasEffects/OffsetByAngle.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace Morvane::Noctilo;

namespace {

class Body : public ISortHelperObject {
public:
    explicit Body(Engine::Vector3 at) : node_(Engine::SceneObject::Create("Body")) {
        node_->transform()->SetPosition(at);
    }
    ~Body() override { Engine::SceneObject::DestroyImmediate(node_); }
    void OnTransparentSort(TransparentOrderInfo info) override { order = info.order; }
    bool isActiveAndEnabled() const override { return true; }
    Engine::Transform* transform() const override { return node_->transform(); }
    // Stays at -1 until a sort calls back, so a body the sorter missed cannot pass for the first
    // one, which gets 0.
    int order = -1;

private:
    Engine::SceneObject* node_;
};

TEST(TransparentSorterOrder, FarthestFirstAndAShiftBringsAnObjectForward) {
    auto* sorter = Engine::SceneObject::Create("Camera")->AddComponent<TransparentSorter>();
    Body near({0, 0, 2}), far({0, 0, 9}), shifted({0, 9, 0}), plain({9, 0, 0});
    sorter->AddObject(&near, "Sort");
    sorter->AddObject(&shifted, "Sort", 1.0f);
    sorter->AddObject(&plain, "Sort");
    sorter->AddObject(&far, "Sort");
    // Squared distances from the origin: near 2 * 2 = 4, far and plain 9 * 9 = 81, shifted 81 - 1
    // = 80. The largest is drawn first and gets order 0.
    sorter->OnPreCull();
    // far and plain tie at 81 and keep their order; the shifted one counts 81 - 1.
    EXPECT_EQ(plain.order, 0);
    EXPECT_EQ(far.order, 1);
    EXPECT_EQ(shifted.order, 2);
    EXPECT_EQ(near.order, 3);
    // The stored magnitude already has the shift taken off, and the shift is kept beside it.
    EXPECT_FLOAT_EQ(sorter->list[2].sqrMagnitude, 80.0f);
    EXPECT_FLOAT_EQ(sorter->list[2].shift, 1.0f);
}

TEST(TransparentSorterOrder, RemovalByMethodNameKeepsTheObjectsOtherEntries) {
    auto* sorter = Engine::SceneObject::Create("Camera")->AddComponent<TransparentSorter>();
    Body a({0, 0, 1}), b({0, 0, 3});
    sorter->AddObject(&a, "Globe");
    sorter->AddObject(&a, "Rings", 2.0f);
    sorter->AddObject(&b, "Globe");
    // Object and method name must both match: a's "Rings" and b's "Globe" stay.
    sorter->RemoveObject(&a, "Globe");
    ASSERT_EQ(sorter->list.size(), 2u);
    EXPECT_EQ(sorter->list[0].go, &a);
    EXPECT_EQ(sorter->list[0].methodName, "Rings");
    sorter->RemoveObject(&a);
    ASSERT_EQ(sorter->list.size(), 1u);
    EXPECT_EQ(sorter->list[0].go, &b);
}

TEST(OffsetByAngleTurn, TheTextureScrollsWithTheYawAndHideTurnsBack) {
    struct Case {
        float yaw, offset;
    };
    // The offset is minus the yaw's share of a full turn, with the yaw first wrapped into one
    // turn: -90 counts as 270 and gives -0.75, 450 counts as 90 and gives -0.25.
    for (const Case& c : {Case{0, 0}, Case{90, -0.25f}, Case{-90, -0.75f}, Case{450, -0.25f}})
        EXPECT_FLOAT_EQ(OffsetByAngle::OffsetForYaw(c.yaw), c.offset) << c.yaw;

    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::HeadlessPlayer player;
    auto* node = Engine::SceneObject::Create("Gallery");
    auto picture = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Texture"));
    // The first slot is empty on purpose: the offset has to reach the material in the second one.
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({nullptr, picture});
    auto* turn = node->AddComponent<OffsetByAngle>();
    turn->Show();
    // 400 steps of 1/60 s are about 6.7 simulated seconds, enough for the turn to end.
    player.Steps(400, 1.0 / 60.0);
    EXPECT_NEAR(node->transform()->localEulerAngles().y, 120.0f, 0.01f);
    EXPECT_NEAR(picture->GetTextureOffset("_MainTex").x, -120.0f / 360.0f, 1e-4f);
    bool done = false;
    turn->Hide([&] { done = true; });
    player.Steps(400, 1.0 / 60.0);
    EXPECT_TRUE(done);
    // Compared as an angle between rotations, because a yaw just below zero may read as nearly
    // 360.
    EXPECT_NEAR(Engine::Quaternion::Angle(node->transform()->localRotation(), Engine::Quaternion::identity()), 0.0f,
                0.05f);
    player.Quit();
}

} // namespace
