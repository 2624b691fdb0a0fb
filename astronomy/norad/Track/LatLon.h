/*
 * Keeps a latitude and longitude in radians and converts them to degrees on each call, without
 * wrapping or checking their range.
 */
#pragma once

namespace Morvane::Astronomy::Norad {

// A geographic position, radians.
class LatLon {
public:
    LatLon(double radLat, double radLon) : LatitudeRad(radLat), LongitudeRad(radLon) {}
    double LatitudeDeg() const { return LatitudeRad * 57.29577951308232; }
    double LongitudeDeg() const { return LongitudeRad * 57.29577951308232; }

    double LatitudeRad;
    double LongitudeRad;
};

} // namespace Morvane::Astronomy::Norad
