#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Noctilo::Catalogs {

// A spacecraft that came down on another body: one entry of the planetarium
// package's location list whose planet is not the Earth.
struct SpacecraftSite {
    std::string name;
    std::string planet; // English body name, as in our body table
    char role = 0;      // 'L' landed, 'A' crashed, 'I' deliberate impact
    double latitude = 0;
    double longitude = 0; // degrees east, as the list writes them
};

// Reads the decompressed location list (a Qt stream of a map from key to
// location record) and keeps the entries away from the Earth, in list order.
std::vector<SpacecraftSite> ReadSpacecraftSites(std::string_view bytes, const std::string& file);

} // namespace Noctilo::Catalogs
