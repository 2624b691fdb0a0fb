#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Tools {

// An all-sky map on the HEALPix grid in the ring order, read from the first
// column of a FITS binary table (one value per pixel, big-endian single
// precision, as the published WMAP band maps are written). Angles are
// radians: theta from the map's north pole, phi eastwards from its origin.
class HealpixMap {
public:
    // False, with the reason in `error`, when the file is not such a map.
    bool ReadFits(const std::string& file, std::string& error);
    bool ReadFits(const std::vector<std::uint8_t>& bytes, std::string& error);

    int nside() const { return nside_; }
    const std::vector<float>& values() const { return values_; }
    float At(double theta, double phi) const { return values_[static_cast<std::size_t>(Pixel(nside_, theta, phi))]; }

    static std::int64_t Pixel(int nside, double theta, double phi);
    static void Centre(int nside, std::int64_t pixel, double& theta, double& phi);

private:
    int nside_ = 0;
    std::vector<float> values_;
};

} // namespace Morvane::Tools
