#pragma once
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::InfoView {

// What the information card asks of the close-up camera: when it has flown in,
// when the user touched the close view, and turning the globe to a surface
// point (degrees; the zoom as a factor on the base field's tangent). The
// camera registers itself under this interface. Main thread only.
class IInfoCamera {
public:
    virtual ~IInfoCamera() = default;
    virtual Event<>& ZoomedIn() = 0;
    virtual Event<>& UserAction() = 0;
    virtual void SetRotationAndZoom(double lon, double lat, double tan) = 0;
};

} // namespace Morvane::Noctilo::InfoView
