/*
 * Converts degrees to radians with the single-precision factor and writes the H3 cell as
 * hexadecimal text; a more exact factor could move points near an edge into another cell.
 */
#include "common/LocationService/LocationH3Extension.h"

#include "common/LocationService/H3Index.h"

namespace Morvane::LocationService {

std::string LocationH3Extension::H3Hash(const Location& location, int resolution) {
    return H3Hash(location.Latitude, location.Longitude, resolution);
}

std::string LocationH3Extension::H3Hash(double latitude, double longitude, int resolution) {
    uint64_t cell =
        H3Index::LatLngToCell(latitude * Location::kDegToRadF, longitude * Location::kDegToRadF, resolution);
    return H3Index::ToHex(cell, 16);
}

} // namespace Morvane::LocationService
