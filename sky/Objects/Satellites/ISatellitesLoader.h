#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace Morvane::Sky {

class Satellite;
class SolarObject;

// Stand-in for the satellites subsystem's loader contract until that
// subsystem lands: the object set wires these three members and starts it.
class ISatellitesLoader {
public:
    virtual ~ISatellitesLoader() = default;
    std::shared_ptr<SolarObject> ParentObject;
    std::function<std::shared_ptr<Satellite>(std::int32_t id)> GetSatellite;
    std::function<void(std::shared_ptr<Satellite>)> StoreSatellite;
    virtual void InitialLoad() = 0;
};

} // namespace Morvane::Sky
