/*
 * Defines the kinds of sky object, the finer constellation and deep-sky types, and the key of type
 * and id with its hash. The numeric values serve as table indexes in the name conversions, so a
 * change here must be matched there.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Morvane::Sky {

enum class SkyObjectType : std::int32_t {
    None = 0,
    Star = 1,
    Planet = 2,
    Constellation = 3,
    DeepSpace = 4,
    MeteorShower = 5,
    Satellite = 6,
    Asteroid = 7,
    Dwarf = 8,
    Comet = 9,
    Mission = 10,
    UFO = 11,
    SatelliteGroup = 12,
    // Bounds the number and name parsing, so it has to stay one above the last real type.
    LastSkyObjectType = 13,
};

// The value's name as the server protocol spells it.
std::string ToString(SkyObjectType type);

enum class SourceType : std::int32_t { Local = 0, Server = 1 };

enum class ConstellationType : std::int32_t {
    Regular = 0,
    Ondrik = 1,
    Pelmo = 2,
    Asterism = 3,
    Quillop = 4,
    Zandu = 5
};

enum class DeepSpaceType : std::int32_t {
    Galaxy = 0,
    ActiveGalaxy,
    RadioGalaxy,
    InteractingGalaxy,
    Quasar,
    StarCluster,
    OpenStarCluster,
    GlobularStarCluster,
    StellarAssociation,
    StarCloud,
    Nebula,
    PlanetaryNebula,
    DarkNebula,
    ReflectionNebula,
    BipolarNebula,
    EmissionNebula,
    ClusterAssociatedWithNebulosity,
    HIIRegion,
    SupernovaRemnant,
    InterstellarMatter,
    EmissionObject,
    BLLacertaeObject,
    Blazar,
    MolecularCloud,
    YoungStellarObject,
    PossibleQuasar,
    PossiblePlanetaryNebula,
    ProtoplanetaryNebula,
    Star,
    SymbioticStar,
    EmissionLineStar,
    SupernovaCandidate,
    SupernovaRemnantCandidate,
    ClusterOfGalaxies,
    PartOfGalaxy,
    RegionOfSky,
    // Equals what counting on from RegionOfSky, 35, would give.
    Unknown = 36,
};

// The address of an object: ids are unique within one kind only.
using SkyObjectKey = std::pair<SkyObjectType, std::int32_t>;

struct SkyObjectKeyHash {
    std::size_t operator()(const SkyObjectKey& key) const noexcept {
        // The type fills the upper 32 bits and the id the lower ones. Going through uint32 keeps a
        // negative id from sign-extending over the type; Star with id 5 gives 4294967296 + 5 =
        // 4294967301.
        return std::hash<std::int64_t>()((static_cast<std::int64_t>(key.first) << 32) ^
                                         static_cast<std::uint32_t>(key.second));
    }
};

} // namespace Morvane::Sky
