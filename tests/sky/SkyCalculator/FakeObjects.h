/*
 * Supplies hand-driven replacements for the sky's object store and satellite loader. A test fills
 * the object map and may attach a loader; lookups by kind and id then read the map, and satellite
 * requests are held with their callbacks until the test answers them. The other operations do
 * nothing or return empty results.
 */
#pragma once
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace SkyTestSupport {

// A satellite loader that keeps the requests for the test to answer.
class HeldSatellitesLoader : public Morvane::Sky::ISatellitesLoader {
public:
    // LoadSatellite appends under this lock, so a test should hold it while reading requests if
    // loads can still arrive from another thread.
    std::mutex lock;
    // Kept in order of arrival and not merged: asking twice for one id gives two entries, each
    // with its own callback.
    std::vector<std::pair<std::int32_t, SatelliteCallback>> requests;

    const std::vector<CategoryPtr>& Categories() const override { return categories_; }
    CategoryPtr Category(const std::string&) const override { return nullptr; }
    std::vector<SatellitePtr> VisibleSatellites(const Morvane::LocationService::Location*) const override { return {}; }
    void InitialLoad() override {}
    void LoadCategories() override {}
    void LoadCategory(const CategoryPtr&, CategoryCallback) override {}
    void LoadSatellite(std::int32_t id, SatelliteCallback callback) override {
        std::lock_guard guard(lock);
        requests.emplace_back(id, std::move(callback));
    }
    // The callback is dropped, so code that waits for this answer will wait forever; the same goes
    // for LoadCategory and Search.
    void LoadVisible(const Morvane::LocationService::Location*, std::int32_t, std::int32_t,
                     SatellitesCallback) override {}
    void Search(const std::string&, SearchCallback) override {}
    void CancelSearch() override {}
    bool IsSearchEnded() const override { return true; }

private:
    std::vector<CategoryPtr> categories_;
};

// The live objects as a map by (kind, id), with an optional satellite loader.
class FakeObjects : public Morvane::Sky::IObjects {
public:
    using SkyObjectPtr = std::shared_ptr<Morvane::Sky::SkyObject>;
    std::map<Morvane::Sky::SkyObjectKey, SkyObjectPtr> objects;
    // Not owned: the test must keep the loader alive for as long as this object may hand it out.
    Morvane::Sky::ISatellitesLoader* loader = nullptr;

    std::shared_ptr<Morvane::Sky::SolarObject> Sun() const override { return nullptr; }
    std::shared_ptr<Morvane::Sky::SolarObject> Moon() const override { return nullptr; }
    std::shared_ptr<Morvane::Sky::SolarObject> Earth() const override { return nullptr; }
    Morvane::Sky::ISatellitesLoader* SatellitesLoader() const override { return loader; }
    void Initialize() override {}
    SkyObjectPtr SkyObject(Morvane::Sky::SkyObjectType kind, std::int32_t id) override {
        // Uses find rather than the subscript operator, which would insert a null entry for each
        // unknown key.
        const auto it = objects.find({kind, id});
        return it == objects.end() ? nullptr : it->second;
    }
    // Empty even when the map holds objects of this kind; only the lookup by id reads the map.
    Morvane::Sky::SkyObjectPtrs SkyObjects(Morvane::Sky::SkyObjectType) const override { return {}; }
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> SolarObjects() const override { return {}; }
    void RequestUpdate(Morvane::Sky::SkyObjectType) override {}
    void RequestUpdate() override {}
    SkyObjectPtr Merge(const Morvane::Sky::Data::SkyObjectPtr&) override { return nullptr; }
    // The handler is discarded, so listeners are never told of changes to the map.
    ListenerId AddObjectsUpdated(Morvane::Sky::ObjectsUpdatedEventHandler) override { return 0; }
    void RemoveObjectsUpdated(ListenerId) override {}
    const Morvane::Sky::SunAltitudeDelegate& SunAltitude() const override { return sunAltitude_; }
    void SunAltitude(Morvane::Sky::SunAltitudeDelegate value) override { sunAltitude_ = std::move(value); }

private:
    Morvane::Sky::SunAltitudeDelegate sunAltitude_;
};

} // namespace SkyTestSupport
