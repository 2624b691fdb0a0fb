/*
 * Turns a scene light so that it shines from the Sun, and switches it on and off by counting its
 * users. LateUpdate asks sunPosition for the Sun, maps it into the scene through the viewer and
 * rotates the transform. The latest component to awake is the one instance() returns.
 */
#include "app/Objects/Other/AutoLightDir.h"

#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Rendering/Light.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

namespace Morvane::Noctilo {

namespace {

AutoLightDir*& Instance() {
    static AutoLightDir* last = nullptr;
    return last;
}

// The Sun of the sky core seen from its navigator now.
std::optional<MathLib::Vector3D> CoreSunPosition() {
    auto* core = ServiceInitializer::Instance<DezOdir>();
    // Without a core, navigator or Sun there is no position, and LateUpdate then keeps the last
    // rotation.
    if (!core || !DezOdir::navigator || !core->Sun()) return std::nullopt;
    return core->Sun()->GetPosition(DezOdir::navigator->JD(), *DezOdir::navigator);
}

} // namespace

AutoLightDir::AutoLightDir() = default;
AutoLightDir::~AutoLightDir() = default;

AutoLightDir* AutoLightDir::instance() { return Instance(); }

void AutoLightDir::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AutoLightDir>("Morvane.Noctilo.AutoLightDir")
        .Field("viewer", &AutoLightDir::viewer);
}

void AutoLightDir::Awake() {
    Instance() = this;
    light = GetComponent<Engine::Light>();
    // A source set before Awake is kept.
    if (!sunPosition) sunPosition = CoreSunPosition;
}

void AutoLightDir::AddRef() {
    ++refValue;
    // Calls have to be paired: from a count of -1, one AddRef gives 0 and the light stays off.
    if (refValue > 0 && light) light->SetEnabled(true);
}

void AutoLightDir::RemoveRef() {
    --refValue;
    if (refValue <= 0 && light) light->SetEnabled(false);
}

void AutoLightDir::LateUpdate() {
    if (!viewer || !sunPosition) return;
    const std::optional<MathLib::Vector3D> sun = sunPosition();
    if (!sun) return;
    const Engine::Vector3 sunInScene = viewer->AstroToScene(*sun, true, true);
    // Points from the Sun to the light: with the light at the origin and the Sun at (0, 0, 10),
    // the direction is (0, 0, -1).
    const Engine::Vector3 away = transform()->position() - sunInScene;
    // Too short a vector has no usable direction, so the rotation falls back to identity.
    if (away.magnitude() < 1e-5f) transform()->SetRotation(Engine::Quaternion::identity());
    else transform()->SetRotation(Engine::Quaternion::LookRotation(away.normalized()));
}

void AutoLightDir::OnDestroy() {
    // A newer instance may have taken over, and its pointer must survive.
    if (Instance() == this) Instance() = nullptr;
}

} // namespace Morvane::Noctilo
