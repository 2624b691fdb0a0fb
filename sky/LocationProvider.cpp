/*
 * Funnels each new place, whether restored from the settings, picked by a caller or sent by the
 * device, through the one setter CurrentLocation, which derives the zone, stores the place and
 * then tells subscribers. Load runs in Awake and decides through that setter whether device fixes
 * are followed, before OnEnable subscribes to them. Finding a zone may lead to the city search,
 * which fills two caches, one in database order and one sorted by longitude. Each cache holds a
 * single language, so a request in another one replaces it.
 */
#include "sky/LocationProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astronomy/TimeUtils.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/LocationManager.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "sky/DB/Locations/LocationsDB.h"

namespace Morvane::Sky {

using Astronomy::AstronomyTimeZoneInfo;
using LocationService::Location;
using LocationService::LocationManager;
using LocationService::LocationPtr;
using Type = Location::Type;

// Null and a place equal to the current one change nothing and raise no event. The event comes
// last, so a subscriber that reads CurrentLocation or TimeZone already sees the new values.
void LocationProvider::CurrentLocation(LocationPtr value) {
    if (!value || LocationService::SameLocation(value, _currentLocation)) return;
    _currentLocation = value;
    // Choosing a city thus ends the following of the device, and a GPS place starts it.
    UseDeviceLocation_ = value->type == Type::GPS;
    _timeZone = &ZoneOf(*value);
    Save(*value);
    CurrentLocationChanged_.Raise(value);
}

bool LocationProvider::LocationIsDetermined() const {
    return _currentLocation && _currentLocation->type != Type::Default;
}

// A GPS place takes the device's own zone, any other its stored zone, and one without a zone goes
// by its coordinates. A standard exception on the way ends in UTC, so the setter still gets a zone
// to point at.
const AstronomyTimeZoneInfo& LocationProvider::ZoneOf(const Location& location) {
    try {
        std::string id;
        if (location.type == Type::GPS) id = Astronomy::TimeUtils::CurrentTimeZoneName();
        else
            id = location.TimeZone && !location.TimeZone->empty()
                     ? *location.TimeZone
                     : ZoneFromCoordinates(location.Latitude, location.Longitude);
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById(id);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("LocationProvider.CurrentLocation: no time zone for location: " + location.ToString() +
                                ", exception: " + e.what());
        return AstronomyTimeZoneInfo::Utc();
    }
}

std::string LocationProvider::ZoneFromCoordinates(double latitude, double longitude) {
    Location place(latitude, longitude, 0);
    if (auto city = NearestLocation(place, kZoneCityDistance, "en"); city && city->TimeZone && !city->TimeZone->empty())
        return *city->TimeZone;
    // The nautical zones: Etc/GMT-N is N hours ahead of UTC.
    double wrapped = std::remainder(longitude, 360.0);
    // Longitude 100 gives 6.67, rounded to 7, hence "Etc/GMT-7". Longitude 190 wraps to -170,
    // which gives -11 and "Etc/GMT+11".
    int hours = static_cast<int>(std::lround(wrapped / 15));
    hours = std::clamp(hours, -12, 12);
    if (hours == 0) return "Etc/GMT";
    return std::string("Etc/GMT") + (hours > 0 ? "-" : "+") + std::to_string(std::abs(hours));
}

void LocationProvider::Save() {
    if (_currentLocation) Save(*_currentLocation);
}

void LocationProvider::Save(const Location& l) {
    PlayerPrefsEx::SetFloat(LocationLatitudeKey, static_cast<float>(l.Latitude));
    PlayerPrefsEx::SetFloat(LocationLongitudeKey, static_cast<float>(l.Longitude));
    PlayerPrefsEx::SetFloat(LocationAltitudeKey, static_cast<float>(l.Altitude));
    PlayerPrefsEx::SetInt(LocationTypeKey, static_cast<int>(l.type));
    PlayerPrefsEx::SetInt(LocationCityIdKey, l.id);
    PlayerPrefsEx::SetString(LocationTimeZoneKey, l.TimeZone.value_or(""));
    PlayerPrefsEx::Save();
}

// A User place is looked up by city id first, so that it comes in the active language; if the id
// is not found, the stored coordinates serve. A GPS place is restored from its last coordinates
// only while the location service is allowed.
void LocationProvider::Load() {
    std::string zone = PlayerPrefsEx::GetString(LocationTimeZoneKey, "");
    auto type = static_cast<Type>(PlayerPrefsEx::GetInt(LocationTypeKey, 0));
    int cityId = PlayerPrefsEx::GetInt(LocationCityIdKey, -1);
    if (type == Type::GPS) {
        auto* manager = LocationManager::Instance();
        if (!manager || !manager->IsLocationServiceAllowed()) {
            CurrentLocation(std::make_shared<const Location>());
            return;
        }
    } else if (type == Type::User) {
        if (auto city = DB::LocationsDB::Instance().GetLocation(cityId, Localization::activeLanguage())) {
            CurrentLocation(city);
            return;
        }
    }
    // NaN marks a latitude that was never stored, since 0 is a real one on the equator.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    double lat = PlayerPrefsEx::GetFloat(LocationLatitudeKey, nan);
    double lon = PlayerPrefsEx::GetFloat(LocationLongitudeKey, nan);
    double alt = PlayerPrefsEx::GetFloat(LocationAltitudeKey, 0);
    if (!std::isnan(lat)) CurrentLocation(std::make_shared<const Location>(lat, lon, alt, zone, type));
    else CurrentLocation(std::make_shared<const Location>());
}

void LocationProvider::Awake() {
    Load();
    if (auto* manager = LocationManager::Instance()) manager->RequestLocation(false);
}

void LocationProvider::OnNewFix(const LocationPtr& fix) {
    // The setter derives the flag again from the type of the fix, so the following lasts only
    // while fixes are of type GPS.
    if (fix && UseDeviceLocation_) CurrentLocation(fix);
}

void LocationProvider::OnEnable() {
    auto* manager = LocationManager::Instance();
    if (!manager) return;
    fixSubscription_ = manager->OnLocationUpdated.Subscribe([this](LocationPtr fix) { OnNewFix(fix); });
    // Takes up a fix that arrived before the subscription, which the event would not repeat.
    OnNewFix(manager->CurrentLocation());
    manager->AttachCompassListener(this);
}

void LocationProvider::OnDisable() {
    if (!LocationManager::HasInstance()) return;
    auto* manager = LocationManager::Instance();
    // The handler captures this, so it must not stay subscribed after the component is gone.
    manager->OnLocationUpdated.Unsubscribe(fixSubscription_);
    manager->DetachCompassListener(this);
}

std::shared_ptr<const LocationList> LocationProvider::Locations(const std::string& language) {
    if (language.empty()) return nullptr;
    if (_localizedLocations.second && _localizedLocations.first == language) return _localizedLocations.second;
    auto list = std::make_shared<const LocationList>(DB::LocationsDB::Instance().GetLocations(language));
    _localizedLocations = {language, list};
    return list;
}

LocationPtr LocationProvider::NearestLocation(const Location& location, double maxDistance,
                                              const std::string& language) {
    if (maxDistance <= 0 || language.empty()) return nullptr;
    if (!_sortedLocalizedLocations.second || _sortedLocalizedLocations.first != language) {
        auto list = Locations(language);
        if (!list) return nullptr;
        // Sorts a copy, because callers of Locations share the original and rely on its order.
        auto sorted = std::make_shared<LocationList>(*list);
        std::stable_sort(sorted->begin(), sorted->end(),
                         [](const LocationPtr& a, const LocationPtr& b) { return a->Longitude < b->Longitude; });
        _sortedLocalizedLocations = {language, sorted};
    }
    const LocationList& cities = *_sortedLocalizedLocations.second;
    const size_t n = cities.size();
    if (n == 0) return nullptr;
    // The first city at or east of the place; it equals n when all lie to the west, and the modulo
    // in scan then wraps it to 0.
    size_t start =
        static_cast<size_t>(std::lower_bound(cities.begin(), cities.end(), location.Longitude,
                                             [](const LocationPtr& c, double lon) { return c->Longitude < lon; }) -
                            cities.begin());

    double best = maxDistance;
    LocationPtr nearest;
    // Each direction walks at most the whole ring, so cities across the
    // antimeridian are reached too (Fiji, Chukotka).
    auto scan = [&](long step) {
        for (size_t k = 0; k < n; ++k) {
            long i =
                (static_cast<long>(start) + (step > 0 ? static_cast<long>(k) : -1 - static_cast<long>(k))) % long(n);
            // The remainder of a negative number is negative in C++: with start 0 the first
            // westward index is -1, which becomes n - 1.
            if (i < 0) i += long(n);
            const LocationPtr& c = cities[static_cast<size_t>(i)];
            double d = Location::Distance(*c, location);
            // A city exactly at maxDistance still counts. The westward scan goes on with the best
            // of the eastward one and wins a tie.
            if (d <= best) {
                best = d;
                // A city that is no improvement ends this direction once its meridian, measured
                // along the place's own latitude, lies beyond maxDistance. With 100 km at the
                // equator that is about 0.9 degrees, so few cities are visited.
                nearest = c;
            } else if (Location::Distance(location, Location(location.Latitude, c->Longitude, 0)) > maxDistance) {
                break;
            }
        }
    };
    scan(1);
    scan(-1);
    return nearest;
}

} // namespace Morvane::Sky
