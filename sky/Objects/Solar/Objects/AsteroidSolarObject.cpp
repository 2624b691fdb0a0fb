/*
 * Passes an asteroid record to the small-body base with a missing radius read as 0, then replaces
 * a zero albedo.
 */
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"

#include "sky/Data/Data.h"

namespace Morvane::Sky {

AsteroidSolarObject::AsteroidSolarObject(const Data::Asteroid& record, std::shared_ptr<SolarOrbit> orbit)
    : SmallSolarObject(record, std::move(orbit), record.Radius.value_or(0)) {
    if (Albedo == 0) Albedo = kDefaultAlbedo;
}

void AsteroidSolarObject::UpdateData(const Data::Asteroid* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath) {
    if (!record) return;
    SmallSolarObject::UpdateData(record, std::move(bodyMath), record->Radius.value_or(0));
    // The base update rewrites the albedo from the record, so the default has to be applied again.
    if (Albedo == 0) Albedo = kDefaultAlbedo;
}

} // namespace Morvane::Sky
