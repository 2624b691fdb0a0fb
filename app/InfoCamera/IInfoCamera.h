#pragma once
#include <memory>

#include "common/Utils/Event.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::InfoView {

// What the information card and the main screen ask of the close-up camera:
// flying in to an object and back out, when it has flown in or out, when the
// user touched the close view, and turning the globe to a surface point
// (degrees; the zoom as a factor on the base field's tangent). The camera
// registers itself under this interface. Main thread only.
class IInfoCamera {
public:
    virtual ~IInfoCamera() = default;
    // False when the object has no close view.
    virtual bool Show(std::shared_ptr<Sky::SkyObject> object) = 0;
    virtual void Hide() = 0;
    virtual Event<>& ZoomedIn() = 0;
    virtual Event<>& ZoomedOut() = 0;
    virtual Event<>& UserAction() = 0;
    virtual void SetRotationAndZoom(double lon, double lat, double tan) = 0;
};

} // namespace Morvane::Noctilo::InfoView
