#pragma once
#include <cstdint>
#include <string>

namespace Morvane::LocationService {

// The cell of the H3 hexagonal grid (an icosahedron of 20 faces, gnomonic
// projection per face, aperture 7 between resolutions, 122 base cells) that
// contains a point.
class H3Index {
public:
    static constexpr int kMaxResolution = 15;

    // Latitude and longitude in radians; 0 for a non-finite point or a
    // resolution outside 0..15.
    static uint64_t LatLngToCell(double latRadians, double lngRadians, int resolution);
    static std::string ToHex(uint64_t cell, int width);
};

} // namespace Morvane::LocationService
