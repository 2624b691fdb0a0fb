#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Noctilo::Catalogs {

// One boundary line between two constellations: vertices as (ra hours, dec degrees).
struct BoundaryPath {
    std::vector<std::string> names; // upper case, as the sky's lookup reads them
    std::vector<std::pair<double, double>> points;
};

// Reads the boundary token grammar the sky's lookup uses (a leading count,
// ra/dec pairs, then the two abbreviations) and checks what that lookup would
// silently skip: every path has two names and at least two vertices in range.
std::vector<BoundaryPath> ReadBoundaries(const std::string& text, const std::string& file);

// The same text with the two halves of Serpens ("SER1", "SER2") written as
// the one constellation "SER"; every other byte is kept.
std::string MergeSerpensHalves(const std::string& text);

} // namespace Noctilo::Catalogs
