/*
 * Picks one constellation for a star by walking its ids in their stored order and resolving each
 * through the object set.
 */
#include "sky/Objects/Base/StarConstellations.h"

#include "common/Initializer/ServiceInitializer.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/Star.h"

namespace Morvane::Sky {

std::shared_ptr<Constellation> StarConstellations::GetMainConstellation(const Star& star, IObjects* objects) {
    if (!objects) objects = ServiceInitializer::Instance<IObjects>();
    if (!objects || !star.ConstellationIds) return nullptr;
    std::shared_ptr<Constellation> first;
    for (auto id : *star.ConstellationIds) {
        auto constellation = objects->SkyObject<Constellation>(SkyObjectType::Constellation, id);
        if (!constellation) continue;
        if (constellation->constellationType == ConstellationType::Regular) return constellation;
        // Held back as a fallback: with an asterism first and a regular figure second, the loop
        // goes on and returns the second.
        if (!first) first = constellation;
    }
    return first;
}

} // namespace Morvane::Sky
