/*
 * Reads the older keys into a Location, saves it and then lets the base class restore, with the
 * presence of "Here" marking that the conversion is still due.
 */
#include "app/Objects/Sky/DI2LocationProvider.h"

#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "sky/DB/Locations/LocationsDB.h"

namespace Morvane::Noctilo {

using LocationService::Location;

std::optional<Location> DI2LocationProvider::MigrateOldKeys() {
    if (!PlayerPrefsEx::HasKey("Here")) return std::nullopt;
    const bool here = PlayerPrefsEx::GetBool("Here", true);
    const double latitude = PlayerPrefsEx::GetFloat("LocationLatitude", 0.0f);
    const double longitude = PlayerPrefsEx::GetFloat("LocationLongitude", 0.0f);
    const double altitude = PlayerPrefsEx::GetFloat("LocationAltitude", 100.0f);
    const int cityId = PlayerPrefsEx::GetInt("LocationId", -1);
    const Location old(latitude, longitude, altitude, Location::Type::Default);
    std::string zone;
    try {
        zone = ZoneFromCoordinates(old.Latitude, old.Longitude);
    } catch (const std::exception&) {
        Engine::Debug::LogError("NXLocationProvider.WrongTimeZoneId: " + old.ToString());
        // A failed zone lookup costs only the zone: the coordinates are still converted.
        zone = "Utc";
    }
    std::optional<Location> saved;
    // A chosen city takes precedence over coordinates, and an id the database does not know saves
    // nothing.
    if (cityId != -1 && !here) {
        if (auto city = Sky::DB::LocationsDB::Instance().GetLocation(cityId, Localization::activeLanguage()))
            saved = *city;
    } else if (latitude != 0.0 || longitude != 0.0) {
        saved = Location(latitude, longitude, altitude, zone, here ? Location::Type::GPS : Location::Type::User);
    }
    if (saved) Save(*saved);
    // Removed after the save, and also when nothing was saved, so an unusable old record is not
    // read again.
    PlayerPrefsEx::DeleteKey("Here");
    return saved;
}

void DI2LocationProvider::Load() {
    MigrateOldKeys();
    LocationProvider::Load();
}

} // namespace Morvane::Noctilo
