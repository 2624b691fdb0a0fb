/*
 * Stands in for the sky's location provider with fixed cities and public members, so a menu test
 * can set the place or the device flag directly. The setters only store what they are given. The
 * changed event is handed out by reference and not raised here.
 */
#pragma once
#include "sky/ILocationProvider.h"

#include <memory>
#include <string>

namespace TestSupport {

// Three cities and the sky's current place, as the sky core keeps them.
class Places : public Morvane::Sky::ILocationProvider {
public:
    using LocationPtr = Morvane::LocationService::LocationPtr;
    Places() {
        // The first argument is the list's size before the push, so London gets 0, Lima 1 and Oslo
        // 2. The cities share the country code GB and one position, and differ only in that number
        // and the name.
        for (const char* name : {"London", "Lima", "Oslo"})
            cities->push_back(std::make_shared<Morvane::LocationService::Location>(
                static_cast<int>(cities->size()), name, name, "UTC", "GB", 51.5, 0.0, 10.0));
        current = cities->at(2);
    }
    Morvane::Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed; }
    LocationPtr CurrentLocation() const override { return current; }
    void CurrentLocation(LocationPtr value) override { current = std::move(value); }
    bool UseDeviceLocation() const override { return device; }
    void UseDeviceLocation(bool value) override { device = value; }
    const Morvane::Astronomy::AstronomyTimeZoneInfo& TimeZone() const override {
        return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    }
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Morvane::Sky::LocationList> Locations(const std::string&) override { return cities; }
    LocationPtr NearestLocation(const Morvane::LocationService::Location&, double, const std::string&) override {
        return nullptr;
    }

    // Initialised before the constructor's body runs, which fills it.
    std::shared_ptr<Morvane::Sky::LocationList> cities = std::make_shared<Morvane::Sky::LocationList>();
    LocationPtr current;
    bool device = true;
    Morvane::Sky::CurrentLocationChangedEventHandler changed;
};

} // namespace TestSupport
