/*
 * Fills the set from the provider in two passes: constellations first, noting the star ids at both
 * ends of their figure lines, then the stars behind those ids.
 */
#include "app/Objects/Constellations/ConstellationObjectSet.h"

#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Stars/Star.h"

#include <unordered_set>

namespace Morvane::Noctilo {

ConstellationObjectSet::ConstellationObjectSet(Sky::SkyObjectsDataProvider* provider) {
    if (!provider) return;
    // Neighbouring lines share stars: the pairs (1, 2) and (2, 3) leave three ids, so star 2 is
    // created once.
    std::unordered_set<std::int32_t> starIds;
    for (const auto& record : provider->Get<Sky::Data::Constellation>(Sky::SkyObjectType::Constellation)) {
        auto constellation = Sky::Constellation::Create(record);
        if (!constellation) continue;
        if (constellation->StarPairs)
            for (const auto& [a, b] : *constellation->StarPairs) starIds.insert(a), starIds.insert(b);
        Merge(std::static_pointer_cast<Sky::SkyObject>(constellation));
    }
    for (std::int32_t id : starIds) {
        auto record = provider->Get<Sky::Data::Star>(Sky::SkyObjectKey{Sky::SkyObjectType::Star, id});
        // A star that cannot be created is left out, though a figure's pairs may still name its
        // id.
        if (auto star = Sky::Star::Create(record)) Merge(std::static_pointer_cast<Sky::SkyObject>(star));
    }
}

} // namespace Morvane::Noctilo
