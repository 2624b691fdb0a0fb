#pragma once
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Morvane::Sky {
class SkyObjectsDataProvider;
}

namespace Morvane::Sky::SkyCalculator {

// Sky objects built apart from the sky scene, so calculators can ask any
// object's position at any date on any thread. Each (kind, id) is built once,
// on first request, from the catalogue records; a failed build is remembered
// as no object until Clear. One owner, one thread at a time, no lock (the
// data provider locks its own calls).
class SkyObjectCache {
public:
    // Over the catalogue data provider in use (SolarConstructor's, else the registry's).
    SkyObjectCache();
    explicit SkyObjectCache(SkyObjectsDataProvider* provider);

    SkyObjectPtr Get(SkyObjectType type, std::int32_t id);
    SkyObjectPtr Get(const CalendarEventObject* eventObject);
    SkyObjectPtr Get(const CalendarEventObject& eventObject) { return Get(&eventObject); }
    // The object as a T, or none when it is missing or of another class.
    template <class T>
    std::shared_ptr<T> GetAs(const CalendarEventObject& eventObject) {
        return std::dynamic_pointer_cast<T>(Get(eventObject));
    }

    // Stores an object built elsewhere under the key, over any entry there.
    void Add(SkyObjectType type, std::int32_t id, SkyObjectPtr object) {
        objectCache_[SkyObjectKey{type, id}] = std::move(object);
    }

    void Clear();
    void FetchConstellations();
    void FetchMainStars();
    void FetchPlanetObjects();

    template <class S, class R>
    static std::optional<std::vector<R>> Convert(const std::vector<S>* source,
                                                 const std::function<R(const S&)>& converter) {
        if (source == nullptr || !converter) return std::nullopt;
        std::vector<R> out;
        out.reserve(source->size());
        for (const auto& item : *source) out.push_back(converter(item));
        return out;
    }

    std::size_t Count() const { return objectCache_.size(); }
    // The catalogue the objects are built from; may be none.
    SkyObjectsDataProvider* ObjectsDataProvider() const { return objectsDataProvider_; }

private:
    SkyObjectPtr Create(SkyObjectType type, std::int32_t id);
    std::shared_ptr<SolarObject> EarthObject();

    SkyObjectsDataProvider* objectsDataProvider_;
    std::unordered_map<SkyObjectKey, SkyObjectPtr, SkyObjectKeyHash> objectCache_;
    bool constellationsAreFetched_ = false;
    bool mainStarsAreFetched_ = false;
    bool planetObjectsAreFetched_ = false;
};

} // namespace Morvane::Sky::SkyCalculator
