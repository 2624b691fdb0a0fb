/*
 * Fills the shared factory table with lambdas, so code that asks for path sources needs no include
 * of the concrete classes.
 */
#include "sky/Objects/Lines/TrajectorySources.h"

#include "sky/Objects/Lines/RelativeTrajectoryObject.h"
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/TrajectoryFactories.h"

namespace Morvane::Sky {

void TrajectorySources::Install() {
    auto& f = TrajectoryFactories::Installed();
    f.usual = [](SolarObject& solar) { return std::make_shared<SolarTrajectoryObject>(&solar); };
    f.relative = [](SkyObject& object, std::shared_ptr<INavigator> navigator) {
        return std::make_shared<RelativeTrajectoryObject>(&object, std::move(navigator));
    };
    // Tests the dynamic type, so a class derived from RelativeTrajectoryObject would count as
    // relative too.
    f.isRelative = [](const ITrajectoryObject& source) {
        return dynamic_cast<const RelativeTrajectoryObject*>(&source) != nullptr;
    };
}

} // namespace Morvane::Sky
