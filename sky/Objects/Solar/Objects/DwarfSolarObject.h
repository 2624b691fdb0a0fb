#pragma once
#include "sky/Objects/Solar/Objects/SmallSolarObject.h"

namespace Morvane::Sky::Data {
class Dwarf;
}

namespace Morvane::Sky {

// A dwarf planet; its record always carries radius and albedo.
class DwarfSolarObject : public SmallSolarObject {
public:
    DwarfSolarObject(const Data::Dwarf& record, std::shared_ptr<SolarOrbit> orbit);
    void UpdateData(const Data::Dwarf* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath);
    const char* TypeIdentifier() const override { return "Dwarfs"; }
};

} // namespace Morvane::Sky
