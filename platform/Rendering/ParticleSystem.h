#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Mesh;
class Transform;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };

// A small CPU particle system: emits camera-facing quads from its object along a
// cone about the object's forward axis, moves them in a chosen simulation space
// (the emitter's own, the world's or another object's), fades them out over
// their life and writes them into the MeshFilter mesh of its object each frame.
// Start colour, maximum count and the emission-rate multiplier can change at any
// time; particles alive keep the colour they were born with. Main thread only.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity; // units per second, in the simulation space
        Color color;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    Color startColor = Color::white();
    int maxParticles = 1000;
    // Particles per second.
    float rateOverTimeMultiplier = 10.0f;
    float startLifetime = 1.0f; // seconds
    float startSpeed = 1.0f;    // units per second
    float startSize = 1.0f;     // units
    float coneAngle = 25.0f;    // degrees about the emitter's forward axis
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<SceneObject> customSimulationSpace;
    bool playOnAwake = true;

    ParticleSystem();
    ~ParticleSystem() override;
    static void RegisterComponentType();

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The space particles move in: the custom object's, the emitter's, or none for the world.
    Transform* SimulationTransform() const;
    // A particle's position in the world.
    Vector3 WorldPosition(const Particle& p) const;
    // Ages, moves and emits for dt seconds.
    void Simulate(float dt);

    void Awake() override;
    void LateUpdate() override;
    void OnWillRenderObject() override;

private:
    void Emit();
    // Writes the quads, facing a camera with these axes, into the object's mesh.
    void WriteMesh(Vector3 right, Vector3 up);

    std::vector<Particle> particles_;
    float pending_ = 0; // particles owed by the emission rate
    bool playing_ = false;
    std::shared_ptr<Mesh> mesh_;
    Vector3 faceRight_ = Vector3::right(), faceUp_ = Vector3::up();
};

} // namespace Engine
