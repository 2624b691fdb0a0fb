/*
 * Finds when a satellite rises, culminates and sets over the observer, as Appearance records. A
 * query takes the orbit for the window's start and a station at the navigator's place, hands both
 * with an elevation function to Track::CalcPassData, then filters and converts the passes it gets
 * back. Inside the search, times are minutes from the element set's epoch; Julian dates are used
 * on the way in and out. InstallAppearanceHook connects both queries to SkyObjectCalculator.
 */
#include "sky/Objects/Satellites/Satellite_Appearance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/norad/DecayException.h"
#include "astronomy/norad/Extension/SiteExtension.h"
#include "astronomy/norad/Track/HorizonMask.h"
#include "astronomy/norad/Track/Track.h"
#include "astronomy/norad/Track/Utility.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObjectCalculator.h"

namespace Morvane::Sky {

using namespace Astronomy::Norad;

namespace {

constexpr double kDegToRad = 0.017453292519943295;
// In days, the unit of Julian dates: 1 / 86,400,000.
constexpr double kMillisecond = 1.1574074074074074e-8;

// NaN and infinity are turned away before the conversion; a finite date passes only if it converts
// to a calendar date.
bool HasDateTime(double jdUtc) {
    if (!std::isfinite(jdUtc)) return false;
    return Astronomy::AstroDate::Convert(Astronomy::AstroDate(jdUtc, Astronomy::AstronomyTimeZoneInfo::Utc()))
        .has_value();
}

// Minutes to days: 720 minutes after the epoch is EpochJd + 0.5.
double ToJd(const Sgp4Orbit& orbit, double mpe) { return orbit.EpochJd() + mpe / 24 / 60; }

// The limit is in degrees and the culmination in radians, so a filter of 10 compares with about
// 0.1745. A decayed pass or one without a valid culmination fails even at filter 0.
bool ReachesFilter(const PassData& pass, double filter) {
    return !pass.IsDecayed() && pass.IsValidMax() && pass.Max->ElevationRad >= filter * kDegToRad;
}

// The visible segments of a pass; none for a pass the window cuts, which has no ends to cut at.
std::vector<PassSegment> VisibleSegments(PassData pass, const Station& station, const Sgp4Orbit& orbit) {
    std::vector<PassSegment> visible;
    // CalcPassSegments works on the by-value copy, so the caller's pass stays as it was. A failure
    // counts as no visible part, which lets the callers go on to the next pass.
    try {
        pass.CalcPassSegments(station, orbit);
    } catch (const std::exception&) {
        return visible;
    }
    if (pass.Segments)
        for (const auto& s : *pass.Segments)
            if (s.IsVisible) visible.push_back(s);
    return visible;
}

// A missing culmination is written as 0, as Convert does for a missing event.
double MaxJd(const PassData& pass, const Sgp4Orbit& orbit) {
    return pass.IsValidMax() ? ToJd(orbit, pass.Max->TimeMpe) : 0;
}

// The first usable pass wins. With an altitude limit that is the first pass with a visible
// segment, and only its first segment is reported.
Appearance FindAppearance(const std::vector<PassData>& passes, const Station& station, const Sgp4Orbit& orbit,
                          double minAltitude) {
    for (const auto& pass : passes) {
        if (pass.IsDecayed()) continue;
        if (minAltitude <= 0) return Satellite_Appearance::Convert(pass, orbit.EpochJd());
        const auto segments = VisibleSegments(pass, station, orbit);
        if (!segments.empty())
            return Satellite_Appearance::Convert(segments.front(), orbit.EpochJd(), MaxJd(pass, orbit));
    }
    return {};
}

// With an altitude limit one pass may give several entries, one for each visible segment, all
// carrying the culmination of the whole pass. The filter test then runs even at filter 0, so
// passes without a valid culmination drop out; without the limit, filter 0 skips that test.
std::vector<Appearance> FindAppearances(const std::vector<PassData>& passes, const Station& station,
                                        const Sgp4Orbit& orbit, double filter, double minAltitude) {
    std::vector<Appearance> found;
    for (const auto& pass : passes) {
        if (minAltitude <= 0) {
            if (filter > 0 && !ReachesFilter(pass, filter)) continue;
            found.push_back(Satellite_Appearance::Convert(pass, orbit.EpochJd()));
            continue;
        }
        if (!ReachesFilter(pass, filter)) continue;
        for (const auto& s : VisibleSegments(pass, station, orbit))
            found.push_back(Satellite_Appearance::Convert(s, orbit.EpochJd(), MaxJd(pass, orbit)));
    }
    return found;
}

// The delegate holds references, so the orbit and site must outlive it; both queries keep them as
// locals for the whole search.
Track::VisualAltitudeDelegate ElevationOf(const Sgp4Orbit& orbit, const Site& site) {
    return [&orbit, &site](double mpe) { return Satellite_Appearance::Altitude(mpe, orbit, site); };
}

} // namespace

std::optional<Sgp4Orbit> Satellite_Appearance::CreateSatellite(Satellite& satellite, double jdUtc) {
    const auto orbit = satellite.OrbitByJd(jdUtc);
    // An orbit whose body math is of another kind casts to null and gives no propagator, just like
    // a missing orbit.
    const auto model = orbit ? std::dynamic_pointer_cast<Astronomy::SatelliteBodyMath>(orbit->bodyMath) : nullptr;
    if (!model) return std::nullopt;
    return model->Orbit(jdUtc);
}

Station Satellite_Appearance::CreateStation(PlanetNavigator& navigator, double minAltitude) {
    const auto& observer = navigator.Observer();
    const auto location = observer ? observer->CurrentLocation() : nullptr;
    // Without an observer or a location the station stands at latitude 0, longitude 0, altitude 0.
    // The altitude is divided by 1000, so 500 becomes 0.5.
    Station station(location ? location->Latitude : 0, location ? location->Longitude : 0,
                    location ? location->Altitude / 1000.0 : 0, GravityModel::Wgs84());
    // The mask spans azimuths 0 to 360, so the limit is the same in each direction.
    if (minAltitude > 0) station.AddMask(std::make_shared<HorizonMask>(0, 360, minAltitude));
    return station;
}

double Satellite_Appearance::Altitude(double mpe, const Sgp4Orbit& orbit, const Site& site) {
    const PropagationResult r = orbit.Propagate(mpe);
    if (r.error == PropagationError::Decayed) throw DecayException(mpe);
    // The look angle needs the station at the same instant as the propagated position, hence the
    // conversion of mpe to a Julian date.
    return SiteExtension::GetLookAngleElevationRad(site, r.position, ToJd(orbit, mpe));
}

Appearance Satellite_Appearance::Convert(const PassData& pass, double epochJd) {
    if (pass.IsDecayed()) return {};
    auto jdUtc = [&](const std::optional<AzElTime>& a) { return a ? epochJd + a->TimeMpe / 24 / 60 : 0.0; };
    // The record's order is rise, set, culmination, not order of time. A missing event becomes 0;
    // with an epoch of 2460000.5, a rise at 720 minutes becomes 2460001.0.
    return {jdUtc(pass.Aos), jdUtc(pass.Los), jdUtc(pass.Max)};
}

Appearance Satellite_Appearance::Convert(const PassSegment& segment, double epochJd, double maxJd) {
    // The segment's ends stand in for rise and set, but maxJd belongs to the whole pass and may
    // fall outside them.
    return {epochJd + segment.Start.TimeMpe / 24 / 60, epochJd + segment.Stop.TimeMpe / 24 / 60, maxJd};
}

Appearance Satellite_Appearance::GetNextAppearance(Satellite& satellite, PlanetNavigator& navigator, double fromJD,
                                                   double toJD, double filter, double minAltitude) {
    if (!HasDateTime(fromJD) || !HasDateTime(toJD)) return {};
    const auto orbit = CreateSatellite(satellite, fromJD);
    if (!orbit) return {};
    const Station station = CreateStation(navigator, minAltitude);
    const auto elevation = ElevationOf(*orbit, station);
    // A reversed or nearly empty window skips the loop and gives the empty record; the same test
    // ends the loop once restarts have used up the window.
    while (toJD - fromJD >= kMillisecond) {
        std::vector<PassData> passes;
        try {
            passes = Track::CalcPassData(elevation, *orbit, Utility::TimeToMpe(*orbit, fromJD),
                                         Utility::TimeToMpe(*orbit, toJD), true, true);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("Satellite_Appearance.GetNextAppearance: ") + e.what());
            return {};
        }
        if (filter > 0 && !passes.empty()) {
            std::vector<PassData> retained;
            for (const auto& p : passes)
                if (ReachesFilter(p, filter)) retained.push_back(p);
            // When all the passes found fail the filter, the search restarts after the last one's
            // set: a set at minute 95 restarts at minute 105. The shift keeps the same pass from
            // being found again. Without a valid set there is no point to resume from, and the
            // empty list leads to the empty record.
            if (retained.empty() && passes.back().IsValidLos()) {
                fromJD = ToJd(*orbit, passes.back().Los->TimeMpe + NextAppearanceFilterShift);
                continue;
            }
            passes = std::move(retained);
        }
        return FindAppearance(passes, station, *orbit, minAltitude);
    }
    return {};
}

std::vector<Appearance> Satellite_Appearance::GetAppearances(Satellite& satellite, PlanetNavigator& navigator,
                                                             int count, double fromJD, double toJD, double filter,
                                                             double minAltitude) {
    // A negative count raises before anything else is looked at. Unusable dates and a missing
    // orbit return an empty list before the window's length is checked, so a short window raises
    // only when those are in order.
    if (count < 0) throw std::invalid_argument("count must not be negative");
    if (!HasDateTime(fromJD) || !HasDateTime(toJD)) return {};
    const auto orbit = CreateSatellite(satellite, fromJD);
    if (!orbit) return {};
    const Station station = CreateStation(navigator, minAltitude);
    if (toJD - fromJD < kMillisecond) throw std::invalid_argument("Start time must be prior to Stop time");
    const auto passes = Track::CalcPassData(ElevationOf(*orbit, station), *orbit, Utility::TimeToMpe(*orbit, fromJD),
                                            Utility::TimeToMpe(*orbit, toJD), true, false);
    auto found = FindAppearances(passes, station, *orbit, filter, minAltitude);
    // The cut comes after the whole window has been searched, so a small count shortens the
    // result, not the work.
    if (found.size() > static_cast<std::size_t>(count)) found.resize(count);
    return found;
}

void Satellite_Appearance::InstallAppearanceHook() {
    SkyObjectCalculator::SetSatelliteAppearances([](SkyObject& obj, INavigator& navigator, int count, double fromJD,
                                                    double toJD, double filter,
                                                    double minAltitude) -> std::optional<std::vector<Appearance>> {
        auto* satellite = dynamic_cast<Satellite*>(&obj);
        auto* planet = dynamic_cast<PlanetNavigator*>(&navigator);
        // No value means the object is not handled here; an empty list means it was handled and
        // nothing was found.
        if (!satellite || !planet) return std::nullopt;
        if (count == 0) {
            const Appearance next = GetNextAppearance(*satellite, *planet, fromJD, toJD, filter, minAltitude);
            return next.IsEmpty() ? std::vector<Appearance>{} : std::vector<Appearance>{next};
        }
        // A negative count or too short a window becomes an empty list here; other exceptions pass
        // through to the caller.
        try {
            return GetAppearances(*satellite, *planet, count, fromJD, toJD, filter, minAltitude);
        } catch (const std::invalid_argument&) {
            return std::vector<Appearance>{};
        }
    });
}

} // namespace Morvane::Sky
