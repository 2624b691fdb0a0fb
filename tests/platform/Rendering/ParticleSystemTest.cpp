/*
 * Steps particle systems by hand and checks emission, ageing, colours, simulation space and the
 * mesh they produce. Simulate emits and ages particles, Stop ends emission while the living ones
 * go on ageing, and LateUpdate turns them into quads in the mesh filter's mesh.
 */
#include "platform/Rendering/ParticleSystem.h"

#include "platform/Core/Random.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Owns the scene object and destroys it when the test ends. Zero speed keeps particles where they
// were born, and a lifetime of 10 seconds keeps them alive unless a test waits that long or
// shortens it.
struct Emitter {
    SceneObject* node = SceneObject::Create("Emitter");
    ParticleSystem* particles = nullptr;
    Emitter() {
        node->AddComponent<MeshFilter>();
        particles = node->AddComponent<ParticleSystem>();
        particles->startSpeed = 0.0f;
        particles->startLifetime = 10.0f;
    }
    ~Emitter() { SceneObject::DestroyImmediate(node); }
};

TEST(ParticleSystem, EmitsAtTheRateUpToTheMaximumAndAgesParticlesOut) {
    Random::InitState(7);
    Emitter e;
    e.particles->rateOverTimeMultiplier = 10.0f;
    e.particles->maxParticles = 25;
    e.particles->Simulate(1.0f);
    EXPECT_EQ(e.particles->particleCount(), 10);
    // At 10 per second, two more seconds would bring the count to 30; the maximum holds it at 25.
    e.particles->Simulate(2.0f);
    EXPECT_EQ(e.particles->particleCount(), 25);
    // A lower maximum takes effect at once, the oldest going first.
    e.particles->maxParticles = 5;
    e.particles->Simulate(0.01f);
    EXPECT_EQ(e.particles->particleCount(), 5);
    e.particles->Stop();
    // This step is as long as the whole lifetime, so even the youngest particle dies, and after
    // Stop none replaces it.
    e.particles->Simulate(10.0f);
    EXPECT_EQ(e.particles->particleCount(), 0);
}

TEST(ParticleSystem, NewParticlesTakeTheStartColourOldOnesKeepTheirs) {
    Emitter e;
    e.particles->startColor = Color(1, 0, 0, 1);
    e.particles->Simulate(0.5f);
    e.particles->startColor = Color(0, 0, 1, 0.5f);
    e.particles->Simulate(0.5f);
    ASSERT_EQ(e.particles->particleCount(), 10);
    // Particles are listed oldest first, so the front one was born under red and the back one
    // under blue.
    EXPECT_EQ(e.particles->particles().front().color, Color(1, 0, 0, 1));
    EXPECT_EQ(e.particles->particles().back().color, Color(0, 0, 1, 0.5f));
}

TEST(ParticleSystem, InACustomSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    Emitter e;
    SceneObject* space = SceneObject::Create("SantaWorldSpace");
    space->transform()->SetRotation(Quaternion::AngleAxis(30, Vector3::up()));
    e.particles->simulationSpace = ParticleSystemSimulationSpace::Custom;
    e.particles->customSimulationSpace = space;
    e.node->transform()->SetPosition({5, 0, 0});
    e.particles->Simulate(0.1f);
    ASSERT_EQ(e.particles->particleCount(), 1);
    e.node->transform()->SetPosition({-5, 2, 0});
    // Stopped so that the next step passes time without a new particle at the emitter's new place.
    e.particles->Stop();
    e.particles->Simulate(0.1f);
    EXPECT_LT((e.particles->WorldPosition(e.particles->particles()[0]) - Vector3(5, 0, 0)).magnitude(), 1e-4f);
    SceneObject::DestroyImmediate(space);
}

TEST(ParticleSystem, EachParticleIsACameraFacingQuadThatFadesOverItsLife) {
    Emitter e;
    e.particles->startSize = 2.0f;
    e.particles->startLifetime = 4.0f;
    e.particles->Simulate(0.1f);
    e.particles->Stop();
    e.particles->Simulate(1.0f);
    Time::Reset();
    // Builds the mesh. The alpha check below counts on this call adding no age of its own.
    e.particles->LateUpdate();
    auto mesh = e.node->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    // Vertices 0 and 2 are neighbouring corners, not a diagonal, so their distance is the start
    // size itself.
    const float side = (mesh->vertices()[2] - mesh->vertices()[0]).magnitude();
    EXPECT_NEAR(side, 2.0f, 1e-5f);
    // Born at the end of the first step, a second old now.
    EXPECT_NEAR(mesh->colors()[0].a, 1.0f - 1.0f / 4.0f, 1e-4f);
}

} // namespace
