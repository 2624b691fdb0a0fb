/*
 * One static call puts the gyrocompass and the sensor switcher into the service factory under
 * fixed string names and lets the camera plane register its own component type.
 */
#include "starspotter/StarSpotterServiceClasses.h"

#include "common/Initializer/ServiceFactory.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::StarSpotter {

void StarSpotterServiceClasses::Register() {
    ServiceFactory::RegisterPlain<ARGyroCompass>("Morvane.StarSpotter.ARGyroCompass");
    ServiceFactory::RegisterComponent<SpotterSwitcher>("Morvane.StarSpotter.SpotterSwitcher");
    RealityPlane::RegisterComponentType();
}

} // namespace Morvane::StarSpotter
