#include "sky/Objects/Satellites/SatelliteGroup.h"

#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

SatelliteGroup::SatelliteGroup(std::int32_t id, std::string name)
    : SolarObject(id, SkyObjectType::SatelliteGroup, std::move(name), nullptr, 0, false) {}

std::shared_ptr<SatelliteGroup> SatelliteGroup::Create(const std::shared_ptr<Data::SatelliteGroup>& record,
                                                       const std::shared_ptr<Satellite>& leading) {
    if (!record || !leading) return nullptr;
    auto group = std::make_shared<SatelliteGroup>(record->Id, record->Name);
    group->UpdateData(record, leading);
    return group;
}

void SatelliteGroup::UpdateData(const std::shared_ptr<Data::SatelliteGroup>& record,
                                const std::shared_ptr<Satellite>& leading) {
    if (!record || !leading) return;
    name = record->Name;
    SatelliteIds =
        record->SatelliteIds ? std::make_shared<const std::vector<std::int32_t>>(*record->SatelliteIds) : nullptr;
    leading_ = leading;
}

std::optional<std::int32_t> SatelliteGroup::LeadingSatelliteId(const Data::SatelliteGroup* record) {
    if (!record || !record->SatelliteIds || record->SatelliteIds->empty()) return std::nullopt;
    return record->SatelliteIds->front();
}

} // namespace Morvane::Sky
