#pragma once
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/D3Reader.h"
#include "tools/catalogs/FabReader.h"
#include "tools/catalogs/InputLayout.h"
#include "tools/catalogs/Star1Reader.h"

#include <map>
#include <optional>
#include <vector>

namespace Noctilo::Catalogs {

// Stars whose ids are drawn from the prepared meshes; fainter ones are appended.
constexpr int kMeshStarCount = 118055;
// Below this a Hipparcos parallax is noise, not a distance.
constexpr double kMinParallaxMas = 0.1;

// Distance in parsecs, none for a non-positive, tiny or non-finite parallax.
std::optional<double> DistanceFromParallax(double parallaxMas);

// What the star table is made of, already read.
struct StarInputs {
    std::vector<D3Star> positions;
    std::vector<Star1Record> zoneRecords; // all levels, brightest level first
    std::vector<std::string> spectralTypes;
    std::map<int, CrossIds> crossIds;
    std::vector<StarDesignation> designations;
    std::vector<StarProperName> properNames;
};

StarInputs ReadStarInputs(const InputLayout& layout);
// Fills catalogue.stars (ids by brightness, then HIP) and their English names.
void BuildStars(const StarInputs& in, Catalogue& catalogue);

} // namespace Noctilo::Catalogs
