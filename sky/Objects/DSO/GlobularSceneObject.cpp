/*
 * Draws a globular cluster with a mesh picked by the concentration index of its catalogue record.
 * LoadResources looks the record up and leaves the result in hasRecord_, which Step reads to
 * choose between the model and the plain point.
 */
#include "sky/Objects/DSO/GlobularSceneObject.h"

#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

#include <string>

namespace Morvane::Sky {

void GlobularSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GlobularSceneObject>("Morvane.Sky.GlobularSceneObject")
        .Inherit<DeepSpaceModelSceneObject>();
}

void GlobularSceneObject::LoadResources() {
    std::optional<DSOGlobularInfo> info;
    if (dso_ && Context && Context->InfoProvider()) info = Context->InfoProvider()->GlobularInfo(dso_->id());
    // Set before the mesh is asked for, so it tells that a record exists, not that its mesh has
    // arrived. An index of 5 asks for "Globular_5".
    hasRecord_ = info.has_value();
    if (!info) {
        Engine::Debug::LogError("GlobularSceneObject.LoadResources: no cluster record for object " +
                                (dso_ ? std::to_string(dso_->id()) : std::string("?")) + "; drawn as a point");
        return;
    }
    LoadModelMesh("Globular_" + std::to_string(info->concentrationIndex));
}

void GlobularSceneObject::Step() {
    if (hasRecord_) {
        DeepSpaceModelSceneObject::Step();
        return;
    }
    StepAsPoint();
}

} // namespace Morvane::Sky
