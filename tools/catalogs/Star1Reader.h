#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// One record of a "Star1" zone file: the per-star facts the sky database
// takes from it (positions come from elsewhere, so the zone offsets are skipped).
struct Star1Record {
    int hip = 0;
    int component = 0;
    int bvCode = 0;            // B-V = code / 31.75 - 0.5
    int spectralIndex = 0;     // line of the spectral-type file
    std::int32_t parallax = 0; // units of 0.01 mas
    double BV() const { return bvCode / 31.75 - 0.5; }
};

std::vector<Star1Record> ReadStar1Catalog(const std::string& bytes, const std::string& file);
// The spectral-type strings, one per line; line 0 is the empty entry.
std::vector<std::string> ReadSpectralTypes(const std::string& text);

} // namespace Noctilo::Catalogs
