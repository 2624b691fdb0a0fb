#pragma once
#include <optional>
#include <vector>

#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Track/PassData.h"
#include "astronomy/norad/Track/PassSegment.h"
#include "astronomy/norad/Track/Station.h"
#include "sky/Objects/Appearance.h"

namespace Morvane::Sky {

class PlanetNavigator;
class Satellite;

// Rise, culmination and set of an artificial satellite over the observer,
// from the pass search on the element set in force at the window's start.
// Dates are UTC Julian dates; `filter` is a least culmination elevation and
// `minAltitude` a least elevation of the visible part, both in degrees and off
// when not positive. Every query builds its own orbit and station and shares
// nothing, so queries may run on any thread.
class Satellite_Appearance {
public:
    Satellite_Appearance() = delete;

    // After a pass that fails the culmination filter the search resumes this long after its LOS.
    static constexpr double NextAppearanceFilterShift = 10.0; // minutes

    // The all-zero record when nothing is found or the window is empty.
    static Appearance GetNextAppearance(Satellite& satellite, PlanetNavigator& navigator, double fromJD, double toJD,
                                        double filter = 0, double minAltitude = 0);
    // At most `count` (not negative) appearances in time order. A window that
    // is not at least a millisecond long raises std::invalid_argument.
    static std::vector<Appearance> GetAppearances(Satellite& satellite, PlanetNavigator& navigator, int count,
                                                  double fromJD, double toJD, double filter, double minAltitude = 0);

    // The propagator over the element set in force at jdUtc; none without a body model.
    static std::optional<Astronomy::Norad::Sgp4Orbit> CreateSatellite(Satellite& satellite, double jdUtc);
    // At the navigator's place; one horizon mask at minAltitude when it is positive.
    static Astronomy::Norad::Station CreateStation(PlanetNavigator& navigator, double minAltitude);
    // Elevation (radians) at mpe; raises DecayException when the satellite is down.
    static double Altitude(double mpe, const Astronomy::Norad::Sgp4Orbit& orbit, const Astronomy::Norad::Site& site);
    static Appearance Convert(const Astronomy::Norad::PassData& pass, double epochJd);
    static Appearance Convert(const Astronomy::Norad::PassSegment& segment, double epochJd, double maxJd);

    // Hands satellites seen from a planet navigator to this search inside the
    // general appearance search (count 0 asks for the next appearance).
    static void InstallAppearanceHook();
};

} // namespace Morvane::Sky
