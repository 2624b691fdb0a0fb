/*
 * Ages, moves and emits particles on the CPU, then turns them into quads in the mesh of the
 * object's MeshFilter. LateUpdate steps the simulation and writes the mesh with the last known
 * camera axes; OnWillRenderObject writes it again only when the current camera faces another way.
 * Particles are stored in the simulation space, so WriteMesh takes each through the world into the
 * object's own space.
 */
#include "platform/Rendering/ParticleSystem.h"

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::RegisterComponentType() {
    ComponentRegistry::Register<ParticleSystem>("Engine.ParticleSystem")
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTimeMultiplier", &ParticleSystem::rateOverTimeMultiplier)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("customSimulationSpace", &ParticleSystem::customSimulationSpace)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

void ParticleSystem::Awake() {
    if (playOnAwake) playing_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
    pending_ = 0;
}

Transform* ParticleSystem::SimulationTransform() const {
    switch (simulationSpace) {
    case ParticleSystemSimulationSpace::World: return nullptr;
    case ParticleSystemSimulationSpace::Custom:
        // Without its object the custom space falls back to the emitter's, as a local system.
        if (customSimulationSpace) return customSimulationSpace->transform();
        return transform();
    default: return transform();
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    Transform* space = SimulationTransform();
    return space ? space->TransformPoint(p.position) : p.position;
}

void ParticleSystem::Emit() {
    Transform* space = SimulationTransform();
    const Vector3 origin = transform()->position();
    // A direction inside the cone about forward, uniform in angle.
    const float tilt = Random::Range(0.0f, coneAngle), turn = Random::Range(0.0f, 360.0f);
    // The tilt comes first, then the turn about the forward axis; the other way round, the turn
    // would leave the forward vector unchanged and the cone would flatten into a fan.
    const Vector3 local = Quaternion::Euler(0, 0, turn) * (Quaternion::Euler(tilt, 0, 0) * Vector3::forward());
    const Vector3 world = transform()->TransformDirection(local) * startSpeed;
    Particle p;
    // Position and velocity are stored in the simulation space, so particles follow that space's
    // transform when it moves later; with no transform they stay in world coordinates.
    p.position = space ? space->InverseTransformPoint(origin) : origin;
    p.velocity = space ? space->InverseTransformDirection(world) : world;
    p.color = startColor;
    // The floor keeps the division by lifetime in WriteMesh away from zero.
    p.lifetime = std::max(1e-3f, startLifetime);
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Runs before the cap is applied, so expired particles free their places for new ones in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A lowered maximum takes the oldest out at once.
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    // Emit appends and the removals keep order, so the oldest are at the front.
    if (particles_.size() > cap) particles_.erase(particles_.begin(), particles_.end() - static_cast<long>(cap));
    // Stopping ends emission only; living particles have already aged and moved above.
    if (!playing_) return;
    // The fraction carries over between steps: at rate 10 and dt 0.25, 2.5 are owed, two are
    // emitted and 0.5 remains.
    pending_ += std::max(0.0f, rateOverTimeMultiplier) * dt;
    while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        // At the cap the owed particle is dropped, not saved, so no burst follows when room
        // appears.
        if (particles_.size() < cap) Emit();
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
    WriteMesh(faceRight_, faceUp_);
}

void ParticleSystem::OnWillRenderObject() {
    Camera* camera = Camera::current();
    if (!camera) return;
    const Vector3 right = camera->transform()->right(), up = camera->transform()->up();
    // Compares squared lengths, so axes that differ by less than 1e-5 count as unchanged and the
    // mesh is kept.
    if ((right - faceRight_).sqrMagnitude() < 1e-10f && (up - faceUp_).sqrMagnitude() < 1e-10f) return;
    faceRight_ = right;
    faceUp_ = up;
    WriteMesh(right, up);
}

void ParticleSystem::WriteMesh(Vector3 right, Vector3 up) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Particles");
        mesh_->MarkDynamic();
        filter->SetSharedMesh(mesh_);
    }
    const size_t n = particles_.size();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(n * 4);
    colors.reserve(n * 4);
    uvs.reserve(n * 4);
    triangles.reserve(n * 6);
    Transform* self = transform();
    for (const Particle& p : particles_) {
        const Vector3 centre = self->InverseTransformPoint(WorldPosition(p));
        // The camera axes are in world space; taking them into the object's space makes the quad
        // face the camera once the object's transform is applied. Half the size goes to each side
        // of the centre.
        const Vector3 r = self->InverseTransformVector(right) * (p.size * 0.5f);
        const Vector3 u = self->InverseTransformVector(up) * (p.size * 0.5f);
        Color c = p.color;
        // Alpha falls linearly with age: a quarter through its life, a particle keeps 0.75 of its
        // starting alpha.
        c.a *= 1.0f - p.age / p.lifetime;
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {centre - r - u, centre - r + u, centre + r - u, centre + r + u});
        colors.insert(colors.end(), {c, c, c, c});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        // Both triangles share the edge between corners 1 and 2 and wind the same way.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUV(std::move(uvs));
    mesh_->SetTriangles(triangles);
}

} // namespace Engine
