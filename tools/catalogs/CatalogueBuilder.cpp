/*
 * Builds the whole catalogue in an order set by what each step needs. Fixed tags are reserved
 * first, stars precede constellations because figures find their stars by HIP, and the index is
 * made from the finished constellation rows before memberships, meteors and deep-sky objects use
 * it. BoundaryText separately yields the boundary text itself, with the same Serpens merge
 * applied.
 */
#include "tools/catalogs/CatalogueBuilder.h"

#include "tools/catalogs/ConstellationBuilder.h"
#include "tools/catalogs/DeepSkyBuilder.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/MeteorBuilder.h"
#include "tools/catalogs/SolarSystemBuilder.h"
#include "tools/catalogs/StarBuilder.h"

namespace Noctilo::Catalogs {

Catalogue BuildCatalogue(const InputLayout& layout) {
    Catalogue c;
    // Both are read ahead of the build steps, since their fixed tags must be in usedTags before
    // NewTag hands out others.
    const ConstellationInputs constellations = ReadConstellationInputs(layout);
    const SolarSystemInputs solar = ReadSolarSystemInputs(layout);
    // Constellations and bodies have fixed tags; other objects' tags avoid them.
    for (const D3Constellation& k : constellations.names) c.usedTags.insert(k.abbreviation);
    for (std::size_t r = 0; r < solar.bodies.rows.size(); ++r) c.usedTags.insert(solar.bodies.Text(r, "tag"));
    BuildStars(ReadStarInputs(layout), c);
    BuildConstellations(constellations, c);
    const ConstellationIndex index(c, constellations.boundaries);
    BuildMemberships(index, c);
    BuildMeteors(ReadCsv(layout.handTables / "meteor_showers.csv"), index, c);
    BuildSolarSystem(solar, c);
    BuildDeepSky(ReadDeepSkyInputs(layout), index, c);
    return c;
}

std::string BoundaryText(const InputLayout& layout) {
    const auto path = layout.Stellarium() / "data/constellation_boundaries.dat";
    std::string text = MergeSerpensHalves(ReadInputFile(path));
    ReadBoundaries(text, path.string()); // refuse a file the sky's lookup would misread
    return text;
}

} // namespace Noctilo::Catalogs
