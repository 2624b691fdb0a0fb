/*
 * Turns the constellation inputs into rows, figure line pairs, names and star memberships.
 * BuildConstellations joins its sources by abbreviation and the figure lines to stars by HIP, so
 * the star rows must already be in the catalogue. ConstellationIndex is then made from the
 * finished rows, and BuildMemberships uses it to place stars by designation or position. Both
 * builders add to the same starsInConstellation set, so a star may belong to more than one
 * constellation.
 */
#include "tools/catalogs/ConstellationBuilder.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_map>

namespace Noctilo::Catalogs {
namespace {

std::string Upper(std::string s) {
    // The cast matters because std::toupper is undefined for negative char values other than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

ConstellationInputs ReadConstellationInputs(const InputLayout& layout) {
    ConstellationInputs in{};
    const auto d3 = layout.D3() / "data/constellations.json";
    in.names = ReadD3Constellations(ReadInputFile(d3), d3.string());
    in.ids = ReadCsv(layout.handTables / "constellation_ids.csv");
    const auto fab = layout.Stellarium() / "skycultures/western/constellationship.fab";
    in.figures = ReadConstellationFigures(ReadInputFile(fab), fab.string());
    in.artwork = ReadArtworkPlacements(layout.KStars() / "skycultures.sqlite");
    const auto bounds = layout.Stellarium() / "data/constellation_boundaries.dat";
    in.boundaries = ReadBoundaries(MergeSerpensHalves(ReadInputFile(bounds)), bounds.string());
    return in;
}

ConstellationIndex::ConstellationIndex(const Catalogue& catalogue, const std::vector<BoundaryPath>& boundaries)
    : locator_(boundaries) {
    // Upper-casing here and in IdOf lets spellings from different sources meet: "And" and "AND"
    // both look up "AND".
    for (const ConstellationRow& c : catalogue.constellations) ids_[Upper(c.name)] = c.id;
}

std::optional<int> ConstellationIndex::IdOf(const std::string& abbreviation) const {
    const auto it = ids_.find(Upper(abbreviation));
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

// Gives no id in two cases: the locator finds no single constellation, or it finds a name that has
// no row in the index.
std::optional<int> ConstellationIndex::Locate(double ra, double dec) const {
    const std::optional<std::string> name = locator_.Find(ra, dec);
    return name ? IdOf(*name) : std::nullopt;
}

void BuildConstellations(const ConstellationInputs& in, Catalogue& catalogue) {
    std::map<std::string, int> idOf;
    std::set<int> usedIds;
    for (std::size_t r = 0; r < in.ids.rows.size(); ++r) {
        const int id = in.ids.Integer(r, "id");
        if (!usedIds.insert(id).second) throw InputError(in.ids.file, "row " + std::to_string(r + 1), "id used twice");
        idOf[in.ids.Text(r, "abbreviation")] = id;
    }
    std::unordered_map<int, const StarRow*> byHip;
    // Needs a number in hip, since std::stoi throws on empty text. The first star with a given HIP
    // is kept, and the pointers hold because stars is not changed in this function.
    for (const StarRow& s : catalogue.stars) byHip.emplace(std::stoi(s.hip), &s);
    std::map<std::string, const ConstellationFigure*> figures;
    for (const ConstellationFigure& f : in.figures) figures[f.abbreviation] = &f;
    std::map<std::string, const ArtworkPlacement*> artwork;
    // The culture database spells some abbreviations in its own case ("Cvn", "Tra").
    for (const ArtworkPlacement& a : in.artwork) artwork[Upper(a.abbreviation)] = &a;

    catalogue.constellations.clear();
    catalogue.starPairs.clear();
    for (const D3Constellation& c : in.names) {
        const auto id = idOf.find(c.abbreviation);
        if (id == idOf.end()) throw InputError(in.ids.file, "table", "no id for constellation " + c.abbreviation);
        ConstellationRow row;
        row.id = id->second;
        row.name = c.abbreviation;
        row.ra = c.ra;
        row.dec = c.dec;
        row.latinName = c.latinName;
        row.l10nTag = c.abbreviation;
        catalogue.usedTags.insert(row.l10nTag);
        std::set<int> members;
        // Lowered to the brightest figure star below; it stays 99 when there is no figure or none
        // of its lines has both stars.
        row.magnitude = 99;
        if (const auto f = figures.find(c.abbreviation); f != figures.end()) {
            for (const auto& [a, b] : f->second->lines) {
                const auto s1 = byHip.find(a);
                const auto s2 = byHip.find(b);
                if (s1 == byHip.end() || s2 == byHip.end()) continue; // a figure star the star table lacks
                catalogue.starPairs.push_back({row.id, {s1->second->id, s2->second->id}});
                for (const StarRow* s : {s1->second, s2->second}) {
                    members.insert(s->id);
                    row.magnitude = std::min(row.magnitude, s->magnitude);
                }
            }
        }
        row.numberOfStars = static_cast<int>(members.size());
        for (int star : members) catalogue.starsInConstellation.insert({star, row.id});
        if (const auto a = artwork.find(Upper(c.abbreviation)); a != artwork.end()) {
            row.imageRa = a->second->ra;
            row.imageDec = a->second->dec;
            row.imageAngle = a->second->angle;
            // The sky draws the artwork as a unit mesh scaled by ten times this at
            // distance 40, and judges the figure's zoom range by it: the art's
            // larger side in degrees becomes that scale.
            const double side = std::max(a->second->width, a->second->height);
            // A side seen at distance 40 spans 2 * 40 * tan(side / 2), and the factor of ten
            // leaves 8. A 20 degree side gives 8 * tan(10 degrees), about 1.41.
            row.imageScale = 8.0 * std::tan(side / 2.0 * std::numbers::pi / 180.0);
            row.model = a->second->image;
        }
        catalogue.names["name_" + c.abbreviation] = c.latinName;
        catalogue.names["name_" + c.abbreviation + "_star"] = c.genitive;
        if (!c.englishName.empty() && c.englishName != c.latinName)
            catalogue.names["syn_" + c.abbreviation] = c.englishName;
        catalogue.constellations.push_back(std::move(row));
    }
    // Rows were gathered in the order of the names file; from here on they are in id order.
    std::sort(catalogue.constellations.begin(), catalogue.constellations.end(),
              [](const ConstellationRow& a, const ConstellationRow& b) { return a.id < b.id; });
}

// A star's position suggests a constellation, but a designation the index knows takes precedence.
// Pairs already added from the figures stay, so a star drawn in one figure and designated in
// another constellation has both.
void BuildMemberships(const ConstellationIndex& index, Catalogue& catalogue) {
    for (const StarRow& s : catalogue.stars) {
        const std::optional<std::string> where = index.LocateName(s.ra, s.dec);
        const std::optional<int> located = where ? index.IdOf(*where) : std::nullopt;
        std::optional<int> id = located;
        if (!s.designationConstellation.empty()) {
            const std::optional<int> designated = index.IdOf(s.designationConstellation);
            if (designated) {
                // Optionals are compared, so a star that could not be located also counts as a
                // mismatch and is listed with "no constellation".
                if (located != designated)
                    catalogue.designationMismatches.push_back("HIP " + s.hip + " " + s.name + " " +
                                                              s.designationConstellation + " lies in " +
                                                              where.value_or("no constellation"));
                id = designated;
            }
        }
        // With neither a known designation nor a located constellation, the star gets no pair
        // here.
        if (id) catalogue.starsInConstellation.insert({s.id, *id});
    }
}

} // namespace Noctilo::Catalogs
