#pragma once
#include <string>

namespace Morvane::LocationService {
class Location;
}

namespace Morvane::Noctilo {

class SkyAtmosphere;

// The horizon, its reflection and the water the sky atmosphere draws for a place:
// within 500 km of the centre of the Pelmo landscape its own set, elsewhere the
// ordinary one, with the fog colour bias and the viewer height that go with each.
struct HorizonLook {
    // Latitude and longitude in degrees of the centre of the Pelmo landscape.
    static constexpr double kPelmoLatitude = 1.924992, kPelmoLongitude = 73.399658;
    static constexpr double kPelmoRadiusMetres = 5e5;

    std::string horizon, mirror, water; // material paths
    float fogColorBias = 0.5f;
    float viewerHeight = 0.75f;
    bool pelmo = false;

    static HorizonLook For(const LocationService::Location& place);
    // Gives the ground its three materials (a missing one is logged and leaves its
    // object dark), the fog colour bias and the viewer height.
    void ApplyTo(SkyAtmosphere& ground) const;
};

} // namespace Morvane::Noctilo
