#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// d3-celestial's GeoJSON: stars as points keyed by HIP, constellations as
// label points with their names.
struct D3Star {
    int hip = 0;
    double magnitude = 0;
    std::optional<double> bv; // the file leaves some empty
    double ra = 0;            // hours, 0..24
    double dec = 0;           // degrees
};

struct D3Constellation {
    std::string abbreviation;
    std::string latinName;
    std::string genitive;
    std::string englishName;
    // The file's own names by its language code ("ru", "de", "zh" is traditional); absent ones left out.
    std::map<std::string, std::string> localNames;
    double ra = 0;
    double dec = 0;
};

std::vector<D3Star> ReadD3Stars(const std::string& text, const std::string& file);
// One entry per abbreviation: a repeated feature (Serpens has two) is dropped.
std::vector<D3Constellation> ReadD3Constellations(const std::string& text, const std::string& file);

} // namespace Noctilo::Catalogs
