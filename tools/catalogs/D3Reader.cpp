/*
 * Reads GeoJSON text into star and constellation records. ParseFeatures yields the feature array,
 * and the two readers walk it, checking types before taking values and sharing Position for the
 * coordinates. Malformed required data ends the read with an InputError naming the file and the
 * feature, so a caller gets a complete list or none. Optional fields are left empty instead.
 */
#include "tools/catalogs/D3Reader.h"

#include "tools/catalogs/InputError.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace Noctilo::Catalogs {
namespace {

using nlohmann::json;

json ParseFeatures(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The byte offset of the parse error serves as the position, since no feature index exists
        // yet.
        throw InputError(file, e.byte, "not valid JSON");
    }
    if (!root.is_object() || !root.contains("features") || !root["features"].is_array())
        throw InputError(file, "top level", "no \"features\" array");
    // The move avoids a deep copy of the array, because a member of root is not moved implicitly
    // on return.
    return std::move(root["features"]);
}

[[noreturn]] void Bad(const std::string& file, std::size_t index, const std::string& what) {
    throw InputError(file, "feature " + std::to_string(index), what);
}

double Number(const json& node, const char* key, const std::string& file, std::size_t index) {
    // The contains test must come first: operator[] on a const json object requires the key to
    // exist.
    const json* v = node.contains(key) ? &node[key] : nullptr;
    if (v && v->is_number()) return v->get<double>();
    Bad(file, index, std::string("\"") + key + "\" is not a number");
}

std::string Text(const json& p, const char* key) {
    return p.contains(key) && p[key].is_string() ? p[key].get<std::string>() : std::string();
}

// [lon, lat] with lon in -180..180 degrees, as d3 writes equatorial points.
void Position(const json& feature, const std::string& file, std::size_t index, double& ra, double& dec) {
    // Callers have checked that feature is an object, which value() needs. A missing geometry
    // becomes null and fails the next test, and the returned temporary lives as long as the
    // reference.
    const json& g = feature.value("geometry", json());
    if (!g.is_object() || !g.contains("coordinates") || !g["coordinates"].is_array() || g["coordinates"].size() != 2 ||
        !g["coordinates"][0].is_number() || !g["coordinates"][1].is_number())
        Bad(file, index, "no point coordinates");
    const double lon = g["coordinates"][0].get<double>();
    dec = g["coordinates"][1].get<double>();
    if (!std::isfinite(lon) || !std::isfinite(dec) || dec < -90 || dec > 90)
        Bad(file, index, "coordinates out of range");
    // The inner fmod and the added turn make negative longitudes positive: -30 becomes 330
    // degrees, then 22 hours.
    ra = std::fmod(std::fmod(lon, 360.0) + 360.0, 360.0) / 15.0;
}

} // namespace

std::vector<D3Star> ReadD3Stars(const std::string& text, const std::string& file) {
    const json features = ParseFeatures(text, file);
    std::vector<D3Star> stars;
    stars.reserve(features.size());
    for (std::size_t i = 0; i < features.size(); ++i) {
        const json& f = features[i];
        if (!f.is_object() || !f.contains("id") || !f["id"].is_number_integer()) Bad(file, i, "no integer HIP id");
        const json& p = f.value("properties", json());
        if (!p.is_object()) Bad(file, i, "no properties");
        D3Star s;
        s.hip = f["id"].get<int>();
        if (s.hip <= 0) Bad(file, i, "HIP id is not positive");
        s.magnitude = Number(p, "mag", file, i);
        if (p.contains("bv")) {
            const json& bv = p["bv"];
            // The value may be a number or numeric text. An empty string or another JSON type
            // leaves bv unset, while text that does not start with a number is refused.
            if (bv.is_number()) s.bv = bv.get<double>();
            else if (bv.is_string() && !bv.get<std::string>().empty()) {
                try {
                    s.bv = std::stod(bv.get<std::string>());
                } catch (const std::exception&) {
                    Bad(file, i, "\"bv\" is not a number");
                }
            }
            // std::stod accepts text such as "nan" and "inf", so a value that is not finite is
            // treated as absent.
            if (s.bv && !std::isfinite(*s.bv)) s.bv.reset();
        }
        Position(f, file, i, s.ra, s.dec);
        stars.push_back(s);
    }
    return stars;
}

std::vector<D3Constellation> ReadD3Constellations(const std::string& text, const std::string& file) {
    const json features = ParseFeatures(text, file);
    std::vector<D3Constellation> out;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const json& f = features[i];
        if (!f.is_object() || !f.contains("id") || !f["id"].is_string()) Bad(file, i, "no abbreviation id");
        const json& p = f.value("properties", json());
        if (!p.is_object()) Bad(file, i, "no properties");
        D3Constellation c;
        c.abbreviation = f["id"].get<std::string>();
        c.latinName = Text(p, "name");
        c.genitive = Text(p, "gen");
        c.englishName = Text(p, "en");
        for (const char* language : {"de", "es", "fr", "it", "ja", "ko", "ru", "zh"})
            if (std::string name = Text(p, language); !name.empty()) c.localNames[language] = std::move(name);
        // englishName may stay empty, because BuildConstellations then simply writes no synonym.
        if (c.abbreviation.empty() || c.latinName.empty() || c.genitive.empty())
            Bad(file, i, "name or genitive missing");
        Position(f, file, i, c.ra, c.dec);
        // The first feature of an abbreviation wins, including its label position. A repeated one
        // is dropped only after passing the checks above, so a malformed repeat still stops the
        // read.
        if (seen.insert(c.abbreviation).second) out.push_back(std::move(c));
    }
    return out;
}

} // namespace Noctilo::Catalogs
