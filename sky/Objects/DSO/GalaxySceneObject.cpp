/*
 * Draws a galaxy with the mesh named after its catalogue class and adjusts its brightness to the
 * viewing angle. SetUp reads the record and settles type_, which then decides both whether
 * LoadResources asks for a mesh and whether Step runs the model or the point path.
 */
#include "sky/Objects/DSO/GalaxySceneObject.h"

#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morvane::Sky {

namespace {

std::string IdText(const DeepSpaceObject* dso) { return dso ? std::to_string(dso->id()) : std::string("?"); }

} // namespace

void GalaxySceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GalaxySceneObject>("Morvane.Sky.GalaxySceneObject")
        .Inherit<DeepSpaceModelSceneObject>();
}

// Spirals (below 7) and classes above 10 dim with the tilt of the up axis; E0 to E3 ignore it. An
// Sb seen along its up axis gives 1 x 5 x 0.1 = 0.5, and edge-on the 0.2 floor gives 0.1. An E2 is
// a constant 0.25, and an E5 at its 0.45 floor gives 0.1125.
float GalaxySceneObject::BrightnessCorrection(GalaxyType type, const Engine::Vector3& d, const Engine::Vector3& up,
                                              const Engine::Vector3& right) {
    const int t = static_cast<int>(type);
    float b = (t < 7 || t > 10) ? std::max(std::fabs(Engine::Vector3::Dot(d, up)), 0.2f) : 1.0f;
    if (t > 10) b = std::max(b * std::fabs(Engine::Vector3::Dot(d, right)), 0.45f);
    const float c = t < 7 ? 5.0f : (t < 15 ? 2.5f : 5.0f);
    return b * c * 0.1f;
}

void GalaxySceneObject::SetUp() {
    // The class must be known before the base set-up, since LoadResources is called during set-up
    // and reads type_.
    if (dso_ && Context && Context->InfoProvider()) info_ = Context->InfoProvider()->GalaxyInfo(dso_->id());
    if (info_) type_ = info_->Type();
    if (!type_)
        Engine::Debug::LogError("GalaxySceneObject.SetUp: no galaxy class for object " + IdText(dso_.get()) +
                                "; drawn as a point");
    DeepSpaceModelSceneObject::SetUp();
    transform()->SetLocalScale(transform()->localScale() * 0.5f);
}

void GalaxySceneObject::LoadResources() {
    // type_ is set from info_ alone, so a class here means the record exists. "Sb" asks for
    // "Galaxy_Sb".
    if (type_) LoadModelMesh("Galaxy_" + info_->type);
}

// Without a model the body stays invisible and the point follows the picture's rule.
void GalaxySceneObject::Step() {
    if (!type_) {
        StepAsPoint();
        return;
    }
    if (dso_ && Context) {
        MathLib::Vector3D p = Context->Position(*dso_, Context->Jd());
        // A zero position gives a zero direction, which drops the correction to its floors instead
        // of normalizing nothing.
        const Engine::Vector3 d = p.magnitude() > 0 ? Engine::Vector3(p.normalized()) : Engine::Vector3();
        const Engine::Quaternion r = transform()->localRotation();
        brightnessCorrection =
            BrightnessCorrection(*type_, d, r * Engine::Vector3(0, 1, 0), r * Engine::Vector3(1, 0, 0));
    }
    DeepSpaceModelSceneObject::Step();
}

} // namespace Morvane::Sky
