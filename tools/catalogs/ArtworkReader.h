#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// Constellation artwork placement from the desktop planetarium's culture
// database (table "Western"): the image's centre, position angle and size.
struct ArtworkPlacement {
    std::string abbreviation;
    std::string image; // file name without extension
    double ra = 0;     // hours
    double dec = 0;    // degrees
    double angle = 0;  // degrees
    double width = 0;  // degrees
    double height = 0; // degrees
};

std::vector<ArtworkPlacement> ReadArtworkPlacements(const std::filesystem::path& database);
// "hh:mm:ss" or "+dd:mm:ss" to hours or degrees; false for anything else.
bool ParseSexagesimal(const std::string& text, double& value);

} // namespace Noctilo::Catalogs
