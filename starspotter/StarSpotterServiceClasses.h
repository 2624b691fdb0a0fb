#pragma once

namespace Morvane::StarSpotter {

// Enters the pointing classes in the registry's table: the one pointing front
// (a plain service) and the sensor-mode switch (a scene component); and the
// camera picture as a scene type.
class StarSpotterServiceClasses {
public:
    static void Register();
};

} // namespace Morvane::StarSpotter
