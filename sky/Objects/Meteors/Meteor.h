#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "sky/Objects/StaticObject.h"

namespace Morvane::Sky {

namespace Data {
class MeteorShower;
}

// A meteor shower, placed at its radiant. It has no magnitude of its own:
// positive infinity, so it is never sorted among visible objects.
class Meteor : public StaticObject {
public:
    float speed = 0;
    std::int32_t rating = 0;
    // Days from the start of the year.
    std::int32_t startDay = 0, finishDay = 0, peakDay = 0;
    std::int32_t zhr = 0;
    float solarLongitude = 0; // degrees
    std::optional<std::int32_t> ConstellationId;
    float populationIndex = 0;

    static std::shared_ptr<Meteor> Create(const std::shared_ptr<Data::MeteorShower>& record);
    void UpdateData(const std::shared_ptr<Data::MeteorShower>& record);

    SkyObjectType type() const override { return SkyObjectType::MeteorShower; }
    float magnitude() const override;
    using StaticObject::magnitude;
    double targetFov() const override { return 45; }
};

} // namespace Morvane::Sky
