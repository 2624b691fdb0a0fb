#pragma once
#include "platform/Core/Geometry/Vector2.h"

#include <memory>

namespace Morvane::Sky {
class Constellation;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// The tap hit test with the wider radii of aiming: what lies at a screen-centred
// point (pixels, y up), and the constellation the view centre lies in. Main thread only.
class ISelectionAim {
public:
    virtual ~ISelectionAim() = default;
    virtual std::shared_ptr<Sky::SkyObject>
    ObjectByScreenPosition(Engine::Vector2 screenCentred, std::shared_ptr<Sky::Constellation>& constellation) = 0;
};

} // namespace Morvane::Noctilo
