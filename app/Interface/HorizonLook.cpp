#include "app/Interface/HorizonLook.h"

#include "common/LocationService/Location.h"

namespace Morvane::Noctilo {

HorizonLook HorizonLook::For(const LocationService::Location& place) {
    using LocationService::Location;
    const Location pelmo(kPelmoLatitude, kPelmoLongitude, 0, Location::Type::User);
    HorizonLook look;
    if (Location::Distance(place, pelmo) < kPelmoRadiusMetres) {
        look = {"Materials/HorizontPelmo", "Materials/HorizontMirrorPelmo", "Materials/WaterPelmo", 0.75f, 1.0f, true};
    } else {
        look = {"Materials/Horizont", "Materials/HorizontMirror", "Materials/Water", 0.5f, 0.75f, false};
    }
    return look;
}

} // namespace Morvane::Noctilo
