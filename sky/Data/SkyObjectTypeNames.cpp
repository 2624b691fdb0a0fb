/*
 * Translates between enum values and their names through arrays in which the position is the
 * value. The three name lookups share one linear, exact-case scan, and the deep-sky array also
 * serves the way back. Adding or moving a name without the same change in the enum shifts the
 * results after it.
 */
#include "sky/Data/SkyObjectTypeNames.h"

#include <array>

namespace Morvane::Sky {
namespace {

template <class E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    // The index of the match becomes the value: Nebula stands at position 10 of the deep-sky
    // names, so it yields DeepSpaceType 10.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// In value order, 0 to 36.
constexpr std::array<std::string_view, 37> kDeepSpaceNames{
    "Galaxy",
    "ActiveGalaxy",
    "RadioGalaxy",
    "InteractingGalaxy",
    "Quasar",
    "StarCluster",
    "OpenStarCluster",
    "GlobularStarCluster",
    "StellarAssociation",
    "StarCloud",
    "Nebula",
    "PlanetaryNebula",
    "DarkNebula",
    "ReflectionNebula",
    "BipolarNebula",
    "EmissionNebula",
    "ClusterAssociatedWithNebulosity",
    "HIIRegion",
    "SupernovaRemnant",
    "InterstellarMatter",
    "EmissionObject",
    "BLLacertaeObject",
    "Blazar",
    "MolecularCloud",
    "YoungStellarObject",
    "PossibleQuasar",
    "PossiblePlanetaryNebula",
    "ProtoplanetaryNebula",
    "Star",
    "SymbioticStar",
    "EmissionLineStar",
    "SupernovaCandidate",
    "SupernovaRemnantCandidate",
    "ClusterOfGalaxies",
    "PartOfGalaxy",
    "RegionOfSky",
    "Unknown",
};

} // namespace

std::optional<SkyObjectType> SkyObjectTypeFromName(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kNames{
        "None",     "Star",  "Planet", "Constellation", "DeepSpace", "MeteorShower",   "Satellite",
        "Asteroid", "Dwarf", "Comet",  "Mission",       "UFO",       "SatelliteGroup", "LastSkyObjectType"};
    // The table includes the bound, so its name yields 13 here, while ParseSkyObjectType stops
    // before it.
    return Find<SkyObjectType>(kNames, name);
}

std::optional<ConstellationType> ConstellationTypeFromName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kNames{"Regular",  "Ondrik",  "Pelmo",
                                                            "Asterism", "Quillop", "Zandu"};
    return Find<ConstellationType>(kNames, name);
}

std::optional<DeepSpaceType> DeepSpaceTypeFromName(std::string_view name) {
    // Names are looked up per enum: Star is 28 here but 1 in SkyObjectTypeFromName.
    return Find<DeepSpaceType>(kDeepSpaceNames, name);
}

std::string_view DeepSpaceTypeName(DeepSpaceType type) {
    // A negative value turns into a huge index, so the one upper check covers both ends.
    auto index = static_cast<std::size_t>(type);
    return index < kDeepSpaceNames.size() ? kDeepSpaceNames[index] : std::string_view();
}

} // namespace Morvane::Sky
