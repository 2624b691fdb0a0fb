/*
 * Hands a dwarf planet's record to the small-body base with its radius as it stands, since here
 * neither radius nor albedo needs a default.
 */
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"

#include "sky/Data/Data.h"

namespace Morvane::Sky {

DwarfSolarObject::DwarfSolarObject(const Data::Dwarf& record, std::shared_ptr<SolarOrbit> orbit)
    : SmallSolarObject(record, std::move(orbit), record.Radius) {}

void DwarfSolarObject::UpdateData(const Data::Dwarf* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath) {
    if (!record) return;
    SmallSolarObject::UpdateData(record, std::move(bodyMath), record->Radius);
}

} // namespace Morvane::Sky
