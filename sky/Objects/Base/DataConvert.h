#pragma once
#include <memory>

#include "sky/Data/Data.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Stars/Star.h"

// Records to live objects through the live classes' factories; none for none.
// The object set calls the factories itself; these are for callers holding
// only a record.
namespace Morvane::Sky::Data {

inline std::shared_ptr<Sky::Star> Convert(const std::shared_ptr<Star>& r) { return Sky::Star::Create(r); }
inline std::shared_ptr<Sky::Constellation> Convert(const std::shared_ptr<Constellation>& r) {
    return Sky::Constellation::Create(r);
}
inline std::shared_ptr<Sky::Meteor> Convert(const std::shared_ptr<MeteorShower>& r) { return Sky::Meteor::Create(r); }
inline std::shared_ptr<Sky::DeepSpaceObject> Convert(const std::shared_ptr<DeepSpace>& r) {
    return Sky::DeepSpaceObject::Create(r);
}

} // namespace Morvane::Sky::Data
