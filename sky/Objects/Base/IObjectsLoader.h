#pragma once
#include <functional>
#include <memory>

#include "sky/Objects/IObjects.h"

namespace Morvane::Sky {

using ObjectUpdatedEventHandler = std::function<void(const std::shared_ptr<SkyObject>& object)>;

// A source of refreshed objects: asked for everything, one kind or one
// object, it answers through its two events. Main thread.
class IObjectsLoader {
public:
    virtual ~IObjectsLoader() = default;
    virtual void RequestUpdate() = 0;
    virtual void RequestUpdate(SkyObjectType kind) = 0;
    virtual void RequestUpdate(const SkyObject& object) = 0;
    ObjectUpdatedEventHandler ObjectUpdated;
    ObjectsUpdatedEventHandler ObjectsUpdated;
};

// What the elements loader reads and merges into: the older objects
// database's elliptical table (ObjectsDBEllipticalStore), or a test's memory.
class IEllipticalObjectsStore {
public:
    virtual ~IEllipticalObjectsStore() = default;
    virtual std::vector<struct EllipticalObject> EllipticalObjects() = 0;
    virtual void UpdateEllipticalsFromServer(const std::vector<struct EllipticalObject>& objects) = 0;
};

} // namespace Morvane::Sky
