/*
 * Answers object queries from one public map that its owner fills: the named getters and planet
 * lookups share At, and so its null for an absent id. List queries come back empty, and updates,
 * merging and listeners do nothing, so the set changes only when the map does.
 */
#pragma once
// A stand-in object set holding the Sun, the Moon, the Earth and the planets by
// catalogue id, for screens and benches that draw bodies without the whole sky.
#include <map>
#include <memory>

#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

namespace TestSupport {

class SolarBodiesById : public Morvane::Sky::IObjects {
public:
    // Sun, Earth and Moon are found only under keys 0, 3 and 31.
    std::map<int, std::shared_ptr<Morvane::Sky::PlanetSolarObject>> byId;
    std::shared_ptr<Morvane::Sky::SolarObject> Sun() const override { return At(0); }
    std::shared_ptr<Morvane::Sky::SolarObject> Moon() const override { return At(31); }
    std::shared_ptr<Morvane::Sky::SolarObject> Earth() const override { return At(3); }
    Morvane::Sky::ISatellitesLoader* SatellitesLoader() const override { return nullptr; }
    void Initialize() override {}
    std::shared_ptr<Morvane::Sky::SkyObject> SkyObject(Morvane::Sky::SkyObjectType kind, std::int32_t id) override {
        // The kind is tested first: id 31 as a Planet gives the Moon's entry, as another kind
        // null.
        return kind == Morvane::Sky::SkyObjectType::Planet ? At(id) : nullptr;
    }
    Morvane::Sky::SkyObjectPtrs SkyObjects(Morvane::Sky::SkyObjectType) const override { return {}; }
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> SolarObjects() const override { return {}; }
    void RequestUpdate(Morvane::Sky::SkyObjectType) override {}
    void RequestUpdate() override {}
    std::shared_ptr<Morvane::Sky::SkyObject> Merge(const Morvane::Sky::Data::SkyObjectPtr&) override { return nullptr; }
    // The handler is dropped, so each caller gets the same id 0.
    ListenerId AddObjectsUpdated(Morvane::Sky::ObjectsUpdatedEventHandler) override { return 0; }
    void RemoveObjectsUpdated(ListenerId) override {}
    const Morvane::Sky::SunAltitudeDelegate& SunAltitude() const override { return sunAltitude; }
    void SunAltitude(Morvane::Sky::SunAltitudeDelegate value) override { sunAltitude = std::move(value); }

private:
    std::shared_ptr<Morvane::Sky::SolarObject> At(int id) const {
        // Unlike operator[], find works in a const method and adds no null entry for a missing id.
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    Morvane::Sky::SunAltitudeDelegate sunAltitude;
};

} // namespace TestSupport
