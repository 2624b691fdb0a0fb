#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Noctilo::Catalogs {

// The planetarium-package text tables keyed by HIP number.

// "HIP|α_And", "HIP|γ1_And", "HIP|22_And" (name.fab).
struct StarDesignation {
    int hip = 0;
    std::string letter;        // "α", "γ¹", "b", "22"
    std::string constellation; // "And"
    bool greek = false;        // a Bayer letter (Greek or Latin), not a Flamsteed number
};
std::vector<StarDesignation> ReadStarDesignations(const std::string& text, const std::string& file);

// "HIP|_("Sirius") refs" (star_names.fab), in file order.
struct StarProperName {
    int hip = 0;
    std::string name;
};
std::vector<StarProperName> ReadStarProperNames(const std::string& text, const std::string& file);

// "Abr N hip1 hip2 ..." (constellationship.fab): N pairs per constellation.
struct ConstellationFigure {
    std::string abbreviation;
    std::vector<std::pair<int, int>> lines;
};
std::vector<ConstellationFigure> ReadConstellationFigures(const std::string& text, const std::string& file);

// cross-id.dat: tab-separated HIP, component, SAO, HD, HR; first row per HIP wins.
struct CrossIds {
    std::string hd;
    std::string hr;
};
std::map<int, CrossIds> ReadCrossIds(const std::string& text, const std::string& file);

// The text inside the first _("...") of a line, or empty.
std::string TranslatableText(const std::string& field);

} // namespace Noctilo::Catalogs
