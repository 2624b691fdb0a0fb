#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"
#include "sky/Objects/Satellites/Category.h"

namespace Morvane::Sky {

class Satellite;
class SolarObject;

// The satellite service of the sky as the object set, the sky core, the
// satellite layer and the search see it. The object set wires the three
// public members (the Earth, a lookup of its satellites, a way to add one)
// and then calls InitialLoad. Main thread.
class ISatellitesLoader {
public:
    using SatellitePtr = std::shared_ptr<Satellite>;
    using CategoryPtr = Satellites::Category::CategoryPtr;
    using SatelliteCallback = std::function<void(SatellitePtr)>;
    using SatellitesCallback = std::function<void(std::optional<std::vector<SatellitePtr>>)>;
    using CategoryCallback = std::function<void(CategoryPtr)>;
    using SearchCallback = std::function<void(std::optional<std::string> key, std::optional<std::string> bookmark,
                                              std::vector<SatellitePtr> satellites)>;

    virtual ~ISatellitesLoader() = default;

    std::shared_ptr<SolarObject> ParentObject;
    std::function<SatellitePtr(std::int32_t id)> GetSatellite;
    std::function<void(SatellitePtr)> StoreSatellite;

    Morvane::Event<const std::vector<CategoryPtr>&> CategoriesUpdated;
    Morvane::Event<const CategoryPtr&> CategoryUpdated;
    Morvane::Event<const std::vector<SatellitePtr>&> VisibleSatellitesUpdated;

    virtual const std::vector<CategoryPtr>& Categories() const = 0;
    virtual CategoryPtr Category(const std::string& identifier) const = 0;
    virtual std::vector<SatellitePtr> VisibleSatellites(const LocationService::Location* place) const = 0;
    virtual void InitialLoad() = 0;
    virtual void LoadCategories() = 0;
    virtual void LoadCategory(const CategoryPtr& category, CategoryCallback callback) = 0;
    virtual void LoadSatellite(std::int32_t id, SatelliteCallback callback) = 0;
    virtual void LoadVisible(const LocationService::Location* place, std::int32_t maxMagnitude, std::int32_t maxCount,
                             SatellitesCallback callback) = 0;
    virtual void Search(const std::string& key, SearchCallback callback) = 0;
    virtual void CancelSearch() = 0;
    virtual bool IsSearchEnded() const = 0;
};

} // namespace Morvane::Sky
