#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sky/Objects/IObjects.h"

namespace Morvane::Sky {

// The base object set: one map per kind from id to live object, the Sun, the
// Earth and the Moon, the satellites loader and the update event. Its own fill
// holds only the three special bodies; BaseObjects fills from the catalogue.
// Main thread only, no lock.
class SimpleObjects : public IObjects {
public:
    using IdMap = std::unordered_map<std::int32_t, std::shared_ptr<Sky::SkyObject>>;

    SimpleObjects();
    ~SimpleObjects() override;

    std::shared_ptr<SolarObject> Sun() const override { return sun_; }
    std::shared_ptr<SolarObject> Moon() const override { return moon_; }
    std::shared_ptr<SolarObject> Earth() const override { return earth_; }
    ISatellitesLoader* SatellitesLoader() const override { return satellitesLoader_.get(); }
    bool IsInitialized() const { return isInitialized_; }

    void Initialize() override;
    using IObjects::SkyObject;
    std::shared_ptr<Sky::SkyObject> SkyObject(SkyObjectType kind, std::int32_t id) override;
    using IObjects::SkyObjects;
    SkyObjectPtrs SkyObjects(SkyObjectType kind) const override;
    std::vector<std::shared_ptr<SolarObject>> SolarObjects() const override;
    void RequestUpdate(SkyObjectType) override {}
    void RequestUpdate() override {}
    std::shared_ptr<Sky::SkyObject> Merge(const Data::SkyObjectPtr&) override { return nullptr; }
    // Adds a ready object unless its id is taken or it is not admitted.
    virtual std::shared_ptr<Sky::SkyObject> Merge(std::shared_ptr<Sky::SkyObject> object);

    ListenerId AddObjectsUpdated(ObjectsUpdatedEventHandler handler) override;
    void RemoveObjectsUpdated(ListenerId id) override;

    const SunAltitudeDelegate& SunAltitude() const override { return sunAltitude_; }
    void SunAltitude(SunAltitudeDelegate value) override { sunAltitude_ = std::move(value); }

protected:
    virtual void FillObjects();
    virtual bool IsAllowedToAdd(const Sky::SkyObject&) { return true; }
    virtual void ObjectsUpdatedHandler(SkyObjectType kind, const SkyObjectPtrs& objects);

    // The kind's map, created empty when the kind has none.
    IdMap& MapOf(SkyObjectType kind) { return objects_[kind]; }
    const IdMap* FindMap(SkyObjectType kind) const;
    void ReplaceMap(SkyObjectType kind, IdMap map) { objects_[kind] = std::move(map); }
    // Keeps the bodies with ids 0, 3 and 31 as the Sun, the Earth and the Moon.
    void TakeSpecialBodies(const std::vector<std::shared_ptr<SolarObject>>& planets);
    void SetSatellitesLoader(std::shared_ptr<ISatellitesLoader> loader) { satellitesLoader_ = std::move(loader); }

private:
    std::unordered_map<SkyObjectType, IdMap> objects_;
    bool isInitialized_ = false;
    std::shared_ptr<SolarObject> sun_, moon_, earth_;
    std::shared_ptr<ISatellitesLoader> satellitesLoader_;
    std::vector<std::pair<ListenerId, ObjectsUpdatedEventHandler>> objectsUpdated_;
    ListenerId nextListenerId_ = 1;
    SunAltitudeDelegate sunAltitude_;
};

} // namespace Morvane::Sky
