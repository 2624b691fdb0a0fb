#pragma once
#include <memory>
#include <string>
#include <utility>

#include "common/LocationService/LocationError.h"
#include "platform/Scene/Component.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Sky {

// The observer's current place and its zone: restored from the settings on
// waking, stored on every change, following the device while the user chose it.
class LocationProvider : public Engine::Component, public ILocationProvider, public LocationService::ICompassObserver {
public:
    static constexpr const char* LocationTypeKey = "Location.Type";
    static constexpr const char* LocationLatitudeKey = "Location.Latitude";
    static constexpr const char* LocationLongitudeKey = "Location.Longitude";
    static constexpr const char* LocationAltitudeKey = "Location.Altitude";
    static constexpr const char* LocationCityIdKey = "Location.CityId";
    static constexpr const char* LocationTimeZoneKey = "Location.TimeZone";
    // How far the nearest city may lie for its zone to be the zone of a place.
    static constexpr double kZoneCityDistance = 100000;

    CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return CurrentLocationChanged_; }
    LocationService::LocationPtr CurrentLocation() const override { return _currentLocation; }
    void CurrentLocation(LocationService::LocationPtr value) override;
    bool UseDeviceLocation() const override { return UseDeviceLocation_; }
    void UseDeviceLocation(bool value) override { UseDeviceLocation_ = value; }
    const Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { return *_timeZone; }
    bool LocationIsDetermined() const override;
    std::shared_ptr<const LocationList> Locations(const std::string& language) override;
    LocationService::LocationPtr NearestLocation(const LocationService::Location& location, double maxDistance,
                                                 const std::string& language) override;

    void Save();
    // An IANA zone for any point: the nearest city's within 100 km, else the
    // whole-hour zone of the longitude (at sea).
    std::string ZoneFromCoordinates(double latitude, double longitude);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Save(const LocationService::Location& location);
    virtual void Load();

private:
    const Astronomy::AstronomyTimeZoneInfo& ZoneOf(const LocationService::Location& location);
    void OnNewFix(const LocationService::LocationPtr& fix);

    CurrentLocationChangedEventHandler CurrentLocationChanged_;
    LocationService::LocationPtr _currentLocation;
    const Astronomy::AstronomyTimeZoneInfo* _timeZone = &Astronomy::AstronomyTimeZoneInfo::Utc();
    bool UseDeviceLocation_ = false;
    std::pair<std::string, std::shared_ptr<const LocationList>> _localizedLocations;
    std::pair<std::string, std::shared_ptr<const LocationList>> _sortedLocalizedLocations;
    int fixSubscription_ = 0;
};

} // namespace Morvane::Sky
