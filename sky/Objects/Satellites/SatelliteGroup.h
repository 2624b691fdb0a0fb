#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sky/Data/Data.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

class Satellite;

// Stand-in for the satellites subsystem's group until that subsystem lands:
// a named set of satellite ids that follows its leading satellite. Main thread.
class SatelliteGroup : public SolarObject {
public:
    SatelliteGroup(std::int32_t id, std::string name);

    // None when either argument is none.
    static std::shared_ptr<SatelliteGroup> Create(const std::shared_ptr<Data::SatelliteGroup>& record,
                                                  const std::shared_ptr<Satellite>& leading);
    void UpdateData(const std::shared_ptr<Data::SatelliteGroup>& record, const std::shared_ptr<Satellite>& leading);
    // The first id of the record's list, if there is one.
    static std::optional<std::int32_t> LeadingSatelliteId(const Data::SatelliteGroup* record);

    std::shared_ptr<const std::vector<std::int32_t>> SatelliteIds;
    std::shared_ptr<Satellite> Leading() const { return leading_.lock(); }

private:
    std::weak_ptr<Satellite> leading_;
};

} // namespace Morvane::Sky
