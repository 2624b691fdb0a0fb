/*
 * Checks Physics::Raycast against sphere colliders placed in a live scene. The fixture builds the
 * spheres through ordinary scene objects, so position, layer, scale and enabled state reach the
 * query as they would in a game. One test runs a table of rays over a fixed pair of spheres; the
 * other changes the scene between rays, each step building on the state left by the one before.
 */
#include "platform/Physics/Physics.h"

#include "platform/Host/Player.h"
#include "platform/Physics/SphereCollider.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Rays : ::testing::Test {
    // Quits while player is still alive, as members are destroyed after this body.
    ~Rays() override { player.Quit(); }
    // The returned collider belongs to its scene object, so destroying that object ends it.
    SphereCollider* Sphere(const char* name, Vector3 at, float radius, int layer = 0) {
        auto* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        o->SetLayer(layer);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    HeadlessPlayer player;
};

struct RayCase {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    const char* hit; // none: nothing hit
    float distance;
};

// A sphere of radius 1 at z = 10 ("near") and one of radius 2 at z = 30 ("far", layer 3).
TEST_F(Rays, TheNearestSphereWithinTheDistanceIsHit) {
    Sphere("near", {0, 0, 10}, 1);
    Sphere("far", {0, 0, 30}, 2, 3);
    const float inf = std::numeric_limits<float>::infinity();
    // Distances run to the sphere's surface: 10 - 1 = 9 for the near one. A ray starting inside a
    // sphere ignores it, so from z = 10 the far one is hit at 28 - 10 = 18. At a height of 1.5 the
    // ray misses radius 1 and meets radius 2 at 30 - sqrt(4 - 2.25), about 28.68.
    const RayCase cases[] = {
        {"straight on", {0, 0, 0}, {0, 0, 1}, inf, "near", 9},
        {"an unnormalised direction", {0, 0, 0}, {0, 0, 5}, inf, "near", 9},
        {"just short", {0, 0, 0}, {0, 0, 1}, 8.99f, nullptr, 0},
        {"exactly the distance", {0, 0, 0}, {0, 0, 1}, 9, "near", 9},
        {"from inside the near one", {0, 0, 10}, {0, 0, 1}, inf, "far", 18},
        {"beside the near one", {0, 1.5f, 0}, {0, 0, 1}, inf, "far", 28 + 2 - std::sqrt(4 - 2.25f)},
        {"away from both", {0, 0, 0}, {0, 0, -1}, inf, nullptr, 0},
        {"a zero direction", {0, 0, 0}, {0, 0, 0}, inf, nullptr, 0},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        // An ASSERT, because the lines below may read hit only if something was found.
        ASSERT_EQ(found, c.hit != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.collider->sceneObject()->name(), c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4) << c.what;
    }
}

TEST_F(Rays, IgnoredMaskedDisabledAndScaledSpheres) {
    auto* near = Sphere("near", {0, 0, 10}, 1);
    auto* far = Sphere("far", {0, 0, 30}, 2, 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, near));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 3, far)) << "only layer 3, and it is ignored";
    // Starts beyond the near sphere, so only the far one lies ahead, and the mask for layer 0
    // excludes it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit, 100, 1 << 0)) << "far is on layer 3";
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    // An inactive object hides its collider just as disabling the component does.
    far->sceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    near->SetEnabled(true);
    // Only the y scale grows, across the ray, yet the radius becomes 3 in all directions, so the
    // hit is at 10 - 3 = 7.
    near->transform()->SetLocalScale({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4) << "the radius follows the largest scale";
    Object::DestroyImmediate(near->sceneObject());
    // The far object is still inactive, so with the near one destroyed nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

} // namespace
