/*
 * Places a flat line's node so that the current point lands at the wanted shift under any scale,
 * and passes the screen's measures to the line's material.
 */
#include "app/Interface/DovUzevava/PlaneLineMesh.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

void PlaneLineMesh::RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                                      const MathLib::Vector3D& current, const MathLib::Vector3D& shift) {
    CurrentX = current.x;
    CurrentY = current.y;
    const double s = transform()->localScale().x;
    // The scale also stretches the distance to the current point, so that distance is taken off
    // scaled: with s = 2, current.x = 30 and shift.x = 5 the result is 5 - 60 = -55.
    const MathLib::Vector3D shifted = shift - MathLib::Vector3D(current.x * s, 0, 0);
    // Added to the base position this makes base times s, so the base point scales along with the
    // line; at s = 1 it is zero.
    const MathLib::Vector3D offset = BasePosition() * (s - 1);
    Sky::LineMesh::RefreshParameters(jdUtc, from, firstVisible, lastVisible, current, shifted + offset);
    const MathLib::Vector3D at = BasePosition() + shifted + offset;
    // Only x and y are moved; the node keeps its own depth.
    const float z = transform()->localPosition().z;
    transform()->SetLocalPosition(Engine::Vector3(static_cast<float>(at.x), static_cast<float>(at.y), z));
    auto m = OwnMaterial();
    if (!m) return;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // The line shader reads the height and height over width, so a portrait
    // screen keeps its own sides rather than the shorter over the longer.
    m->SetFloat("_CameraHeight", h);
    m->SetFloat("_CameraAspect", w > 0 ? h / w : 1.0f);
}

void PlaneLineMesh::LateUpdate() {
    CheckMesh();
    Sky::LineMesh::LateUpdate();
}

void PlaneLineMesh::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlaneLineMesh>("Morvane.Noctilo.DovUzevava.PlaneLineMesh")
        .Inherit<Sky::LineMesh>();
}

} // namespace Morvane::Noctilo
