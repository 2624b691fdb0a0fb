#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/Service/RequestUpdateEventHandler.h"
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "sky/Objects/Base/SimpleObjects.h"

namespace Morvane::Service {
class IUpdateManager;
}

namespace Morvane::Sky {

class Satellite;
class SkyObjectsDataProvider;

// The catalogue-backed object set: fills every kind from the data provider,
// answers ids it does not hold from the provider, turns catalogue and server
// records into live objects (created once, then updated in place) and keeps
// itself current with the server: a full update on request and every 24th
// hour, element refreshes in the other hours. Main thread only.
class BaseObjects : public SimpleObjects {
public:
    using Downloader = SkyObjectsDataDownloader;

    // Takes the data provider and the update manager from the registry.
    BaseObjects();
    ~BaseObjects() override;

    using IObjects::SkyObject;
    std::shared_ptr<Sky::SkyObject> SkyObject(SkyObjectType kind, std::int32_t id) override;
    std::vector<std::shared_ptr<SolarObject>> SolarObjects() const override;
    void RequestUpdate() override;
    using SimpleObjects::Merge;
    std::shared_ptr<Sky::SkyObject> Merge(const Data::SkyObjectPtr& record) override {
        return Merge_Impl(record, false);
    }

    // The hourly step: 23 element refreshes, then a full update.
    void OnHourPassed();
    // Merges one server answer into the provider and the live objects, with
    // one event per kind.
    void SkyObjectsDataDownloaderCompletionHandler(const Downloader::FeedAndUpdate& answer);

protected:
    std::shared_ptr<Sky::SkyObject> Merge_Impl(const Data::SkyObjectPtr& record, bool suppressEvent);

    void FillObjects() override;
    virtual bool IsAllowToFillObjects(SkyObjectType kind) { return kind != SkyObjectType::SatelliteGroup; }
    virtual void FillStars();
    virtual void FillMeteors();
    virtual void FillDeepSpaceObjects();
    virtual void FillConstellations();
    virtual void FillSatellites();
    virtual void FillPlanets();
    virtual void FillSmallSolarObjects(SkyObjectType kind);
    virtual void FillMissions() {}
    virtual void FillUFOs() {}
    virtual void FillSatelliteGroups() {}

    // Where the synchronisation goes; the shared downloader unless replaced.
    virtual Downloader* SyncDownloader() { return Downloader::Instance(); }

    SkyObjectsDataProvider* DataProvider() const { return objectsDataProvider_; }
    std::int32_t NumberOfUpdates() const { return numberOfUpdates_; }

private:
    void StoreSatellite(std::shared_ptr<Satellite> satellite);
    std::shared_ptr<Sky::SkyObject> Create(const Data::SkyObjectPtr& record);
    void Refresh(Sky::SkyObject& object, const Data::SkyObjectPtr& record);
    std::shared_ptr<Satellite> LeadingSatellite(const Data::SkyObjectPtr& record);
    // Removes objects the server deleted from the set and the provider, so no
    // fallback lookup brings them back.
    void RemoveObjects(const std::vector<SkyObjectKey>& keys);

    SkyObjectsDataProvider* objectsDataProvider_ = nullptr;
    std::int32_t numberOfUpdates_ = 0;
    Service::IUpdateManager* updateManager_ = nullptr;
    Service::RequestUpdateEventHandler hourHandler_;
};

} // namespace Morvane::Sky
