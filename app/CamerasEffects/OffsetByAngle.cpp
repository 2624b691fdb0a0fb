/*
 * Drives the node's rotation from the animated quaternion rot, which Show and Hide point at new
 * ends and Update advances. The texture offset is taken from the yaw the node has just received,
 * so picture and node move in the same frame.
 */
#include "app/CamerasEffects/OffsetByAngle.h"

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

#include <cmath>

namespace Morvane::Noctilo {

void OffsetByAngle::RegisterComponentType() {
    Engine::ComponentRegistry::Register<OffsetByAngle>("Morvane.Noctilo.OffsetByAngle")
        .Field("angle", &OffsetByAngle::angle)
        .Field("animationTime", &OffsetByAngle::animationTime)
        .Field("materialIndex", &OffsetByAngle::materialIndex);
}

// fmod keeps the sign of its input, hence the added turn: -90 becomes 270 and yields -0.75.
float OffsetByAngle::OffsetForYaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    if (y < 0) y += 360.0f;
    return -y / 360.0f;
}

// Gives rot the node's own rotation at both ends, because Update writes rot's value into the node
// from its first run.
void OffsetByAngle::Awake() {
    rot.StartAnimation(transform()->localRotation(), transform()->localRotation(), MathLib::Curve::NonLinear, 0.0f);
}

void OffsetByAngle::Show() {
    shownFrom_ = transform()->localRotation();
    // Drops the completion of an earlier Hide, which must not fire when this turn ends.
    rot.OnFinish = nullptr;
    rot.StartAnimation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()), shownFrom_,
                       MathLib::Curve::NonLinear, animationTime);
}

void OffsetByAngle::Hide(std::function<void()> completion) {
    rot.OnFinish = std::move(completion);
    // Back to where the node stood before it was shown.
    rot.StartAnimation(shownFrom_, Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()),
                       MathLib::Curve::NonLinear, animationTime);
}

void OffsetByAngle::Update() {
    transform()->SetLocalRotation(rot.Update(Engine::Time::deltaTime()));
    auto* renderer = GetComponent<Engine::Renderer>();
    if (!renderer || materialIndex < 0) return;
    const auto& materials = renderer->sharedMaterials();
    // The index comes from scene data, so it may exceed the renderer's material list.
    if (static_cast<size_t>(materialIndex) >= materials.size() || !materials[static_cast<size_t>(materialIndex)])
        return;
    materials[static_cast<size_t>(materialIndex)]->SetMainTextureOffset(
        Engine::Vector2(OffsetForYaw(transform()->localEulerAngles().y), 0));
}

} // namespace Morvane::Noctilo
