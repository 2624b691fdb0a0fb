/*
 * Joins the star inputs into the rows of catalogue.stars, with the HIP number as the common key.
 * ReadStarInputs loads the files; BuildStars then indexes the side tables, sorts the positions by
 * brightness and makes one row for each. A star missing from a side table still gets its row, but
 * one found only in a side table gets none. Proper names go to catalogue.names under a tag that
 * the row also carries.
 */
#include "tools/catalogs/StarBuilder.h"

#include "tools/catalogs/InputFiles.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Noctilo::Catalogs {

std::optional<double> DistanceFromParallax(double parallaxMas) {
    if (!std::isfinite(parallaxMas) || parallaxMas < kMinParallaxMas) return std::nullopt;
    // 25 mas gives 40 parsecs; the lower limit of 0.1 mas caps the result at 10000.
    return 1000.0 / parallaxMas;
}

StarInputs ReadStarInputs(const InputLayout& layout) {
    StarInputs in;
    const auto d3 = layout.D3() / "data/stars.14.json";
    in.positions = ReadD3Stars(ReadInputFile(d3), d3.string());
    const auto stars = layout.Stellarium() / "stars/default";
    // The order matters: BuildStars keeps the first record it meets for a HIP number, so a lower
    // level wins over a higher one.
    for (const char* level : {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat"}) {
        const auto path = stars / level;
        std::vector<Star1Record> part = ReadStar1Catalog(ReadInputFile(path), path.string());
        in.zoneRecords.insert(in.zoneRecords.end(), part.begin(), part.end());
    }
    in.spectralTypes = ReadSpectralTypes(ReadInputFile(stars / "stars_hip_sp_0v0_4.cat"));
    in.crossIds = ReadCrossIds(ReadInputFile(stars / "cross-id.dat"), (stars / "cross-id.dat").string());
    in.designations = ReadStarDesignations(ReadInputFile(stars / "name.fab"), (stars / "name.fab").string());
    const auto names = layout.Stellarium() / "skycultures/western/star_names.fab";
    in.properNames = ReadStarProperNames(ReadInputFile(names), names.string());
    return in;
}

void BuildStars(const StarInputs& in, Catalogue& catalogue) {
    // This map and the next hold pointers into `in`, whose vectors must stay unchanged while they
    // are used.
    std::unordered_map<int, const Star1Record*> zone;
    for (const Star1Record& r : in.zoneRecords)
        if (r.hip > 0) zone.emplace(r.hip, &r); // the first record of a HIP number is its primary
    std::unordered_map<int, const StarDesignation*> designation;
    for (const StarDesignation& d : in.designations) {
        auto [it, added] = designation.emplace(d.hip, &d);
        if (!added && d.greek && !it->second->greek) it->second = &d; // a Bayer letter beats a Flamsteed number
    }
    std::map<int, std::vector<std::string>> proper;
    for (const StarProperName& n : in.properNames) {
        std::vector<std::string>& list = proper[n.hip];
        // Source order is kept because the first name becomes the star's name and the rest its
        // synonyms.
        if (std::find(list.begin(), list.end(), n.name) == list.end()) list.push_back(n.name);
    }

    std::vector<const D3Star*> order;
    order.reserve(in.positions.size());
    for (const D3Star& s : in.positions) order.push_back(&s);
    // Equal magnitudes fall back to the HIP number, so stars of the same brightness get their ids
    // in a fixed order.
    std::sort(order.begin(), order.end(), [](const D3Star* a, const D3Star* b) {
        return a->magnitude != b->magnitude ? a->magnitude < b->magnitude : a->hip < b->hip;
    });

    catalogue.stars.clear();
    catalogue.stars.reserve(order.size());
    int id = 0;
    for (const D3Star* s : order) {
        StarRow row;
        row.id = ++id;
        row.ra = s->ra;
        row.dec = s->dec;
        row.magnitude = s->magnitude;
        row.hip = std::to_string(s->hip);
        const auto z = zone.find(s->hip);
        const Star1Record* record = z == zone.end() ? nullptr : z->second;
        // The position file's colour wins, then the zone record's; with neither the star gets 0.
        row.bv = s->bv ? *s->bv : record ? record->BV() : 0.0;
        if (record) {
            // The record counts in 0.01 mas, so 2500 means 25 mas.
            row.distance = DistanceFromParallax(record->parallax / 100.0);
            if (record->spectralIndex > 0 && static_cast<std::size_t>(record->spectralIndex) < in.spectralTypes.size())
                row.spectralType = in.spectralTypes[record->spectralIndex];
        }
        if (const auto c = in.crossIds.find(s->hip); c != in.crossIds.end()) {
            row.hd = c->second.hd;
            row.hr = c->second.hr;
        }
        if (const auto d = designation.find(s->hip); d != designation.end()) {
            row.name = d->second->letter;
            row.designationConstellation = d->second->constellation;
        }
        if (const auto p = proper.find(s->hip); p != proper.end()) {
            row.l10nTag = catalogue.NewTag(p->second.front(), "star");
            catalogue.names["name_" + row.l10nTag] = p->second.front();
            std::string synonyms;
            // Joined with bare commas, the separator TranslatedNameTableText splits at.
            for (std::size_t i = 1; i < p->second.size(); ++i) synonyms += (i > 1 ? "," : "") + p->second[i];
            if (!synonyms.empty()) catalogue.names["syn_" + row.l10nTag] = synonyms;
        }
        catalogue.stars.push_back(std::move(row));
    }
}

} // namespace Noctilo::Catalogs
