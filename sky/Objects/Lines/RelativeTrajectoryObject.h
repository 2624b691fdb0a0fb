#pragma once
#include <memory>

#include "sky/Objects/Solar/Body/ITrajectoryObject.h"

namespace Morvane::Sky {

class SkyObject;
class INavigator;

// Stand-in until the solar-system bodies land: the path of an object relative
// to a navigator. The object owns its trajectory source, so the back pointer
// never outlives it; the navigator is shared.
class RelativeTrajectoryObject : public ITrajectoryObject {
public:
    RelativeTrajectoryObject(SkyObject* skyObject, std::shared_ptr<INavigator> navigator)
        : skyObject_(skyObject), navigator_(std::move(navigator)) {}

    SkyObject* skyObject() const { return skyObject_; }
    const std::shared_ptr<INavigator>& navigator() const { return navigator_; }

private:
    SkyObject* skyObject_;
    std::shared_ptr<INavigator> navigator_;
};

} // namespace Morvane::Sky
