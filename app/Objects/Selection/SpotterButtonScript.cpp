/*
 * Looks up the compass and the needle once in Awake, then copies the heading to the needle each
 * frame.
 */
#include "app/Objects/Selection/SpotterButtonScript.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"

namespace Morvane::Noctilo {

void SpotterButtonScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SpotterButtonScript>("Morvane.Noctilo.SpotterButtonScript");
}

void SpotterButtonScript::Awake() {
    compass_ = ServiceInitializer::Instance<StarSpotter::ARGyroCompass>();
    needle_ = transform()->Find(NeedleName);
}

void SpotterButtonScript::Update() {
    // Neither is looked up again, so a compass registered after Awake leaves the needle still.
    if (!compass_ || !needle_) return;
    // Set from the heading, not added to the last rotation, so errors do not build up over frames.
    needle_->SetLocalRotation(Engine::Quaternion::AngleAxis(compass_->Heading(), Engine::Vector3(0, 0, 1)));
}

} // namespace Morvane::Noctilo
