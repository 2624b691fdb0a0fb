/*
 * Checks how picture parameters are read from JSON and how they change a node's placement. The
 * placement test takes the position and scale the node has after one step without parameters as
 * its baseline, then applies parameters directly and compares.
 */
#include "app/Objects/DSO/NXDeepSpaceImageSceneObject.h"

#include "platform/Host/Player.h"
#include "platform/Scene/Transform.h"
#include "tests/sky/Objects/DSO/FakeDeepSkyContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Morvane::Noctilo::NXDeepSpaceImageSceneObject;

TEST(NXDeepSpaceImageSceneObject, ImageParamsReadTheirFieldsWithDefaults) {
    const auto full =
        NXDeepSpaceImageSceneObject::ParseImageParams(R"({"angle": 30, "scale": 1.5, "localPos": [0.2, -0.1]})");
    ASSERT_TRUE(full);
    EXPECT_FLOAT_EQ(full->angle, 30);
    EXPECT_FLOAT_EQ(full->scale, 1.5f);
    EXPECT_DOUBLE_EQ(full->localPos.x, 0.2);
    EXPECT_DOUBLE_EQ(full->localPos.y, -0.1);
    const auto empty = NXDeepSpaceImageSceneObject::ParseImageParams("{}");
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->scale, 1.0f);
    EXPECT_EQ(empty->localPos.x, 0);
    // Valid JSON that is not an object gives no result at all, unlike the empty object, which
    // gives the defaults.
    EXPECT_FALSE(NXDeepSpaceImageSceneObject::ParseImageParams("[1]"));
}

TEST(NXDeepSpaceImageSceneObject, NeutralParamsPlaceAsWithoutAndAnOffsetMovesThePicture) {
    Engine::HeadlessPlayer player;
    auto context = std::make_shared<TestSupport::FakeDeepSkyContext>();
    auto dso = TestSupport::MakeDso(7, 60);
    auto* o = TestSupport::BuildDeepSkyNode<NXDeepSpaceImageSceneObject>(dso, context);
    player.Step();
    // Copied by value before SetTransform() overwrites the node's transform.
    const Engine::Vector3 plain = o->transform()->localPosition(), scale = o->transform()->localScale();
    Morvane::Sky::DSOImageParams neutral;
    o->SetTransform(&neutral, false);
    EXPECT_LT((o->transform()->localPosition() - plain).magnitude(), 1e-6f);
    EXPECT_LT((o->transform()->localScale() - scale).magnitude(), 1e-6f);
    // Twice the size and a degree of latitude off the object's direction.
    Morvane::Sky::DSOImageParams moved;
    moved.scale = 2;
    moved.localPos = Morvane::MathLib::Vector3D(0, 1, 0);
    o->SetTransform(&moved, false);
    // The dot product is the cosine of the angle only because both positions have unit length.
    // Rounding can push it just past 1, where acos gives NaN, hence the clamp.
    const double off =
        std::acos(std::clamp<double>(Engine::Vector3::Dot(o->transform()->localPosition(), plain), -1, 1));
    EXPECT_NEAR(off * 180 / std::numbers::pi, 1.0, 1e-3);
    // The tolerance separates tan 2° = 0.034921 from 2 * tan 1° = 0.034910, so the scale has to
    // multiply the angle, not its tangent.
    EXPECT_NEAR(o->transform()->localScale().x, std::tan(2.0 * std::numbers::pi / 180.0), 1e-6);
}

} // namespace
