#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SunAltitudeDelegate.h"

namespace Morvane::Sky {

class ISatellitesLoader;
class SkyObject;
class SolarObject;

using SkyObjectPtrs = std::vector<std::shared_ptr<SkyObject>>;
// The objects of one kind that were added or changed.
using ObjectsUpdatedEventHandler = std::function<void(SkyObjectType kind, const SkyObjectPtrs& objects)>;

// The one live collection of sky objects the scene draws and every screen asks.
// Main thread only; the live objects it hands out stay valid while it holds them.
class IObjects {
public:
    using ListenerId = std::uint64_t;

    virtual ~IObjects() = default;

    virtual std::shared_ptr<SolarObject> Sun() const = 0;
    virtual std::shared_ptr<SolarObject> Moon() const = 0;
    virtual std::shared_ptr<SolarObject> Earth() const = 0;
    virtual ISatellitesLoader* SatellitesLoader() const = 0;

    virtual void Initialize() = 0;
    virtual std::shared_ptr<Sky::SkyObject> SkyObject(SkyObjectType kind, std::int32_t id) = 0;
    template <class T>
    std::shared_ptr<T> SkyObject(SkyObjectType kind, std::int32_t id) {
        return std::dynamic_pointer_cast<T>(SkyObject(kind, id));
    }
    virtual SkyObjectPtrs SkyObjects(SkyObjectType kind) const = 0;
    template <class T>
    std::vector<std::shared_ptr<T>> SkyObjects(SkyObjectType kind) const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : SkyObjects(kind))
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        return out;
    }
    virtual std::vector<std::shared_ptr<SolarObject>> SolarObjects() const = 0;
    virtual void RequestUpdate(SkyObjectType kind) = 0;
    virtual void RequestUpdate() = 0;
    virtual std::shared_ptr<Sky::SkyObject> Merge(const Data::SkyObjectPtr& record) = 0;

    virtual ListenerId AddObjectsUpdated(ObjectsUpdatedEventHandler handler) = 0;
    virtual void RemoveObjectsUpdated(ListenerId id) = 0;

    virtual const SunAltitudeDelegate& SunAltitude() const = 0;
    virtual void SunAltitude(SunAltitudeDelegate value) = 0;
};

} // namespace Morvane::Sky
