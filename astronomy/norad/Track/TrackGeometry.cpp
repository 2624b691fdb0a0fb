// The geometric half of Track: subpoints, tracks, nodes, apsides, beam outlines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "astronomy/ArgumentOutOfRangeException.h"
#include "astronomy/norad/DecayException.h"
#include "astronomy/norad/SolarPosition.h"
#include "astronomy/norad/Track/Track.h"
#include "astronomy/norad/Track/Utility.h"

namespace Morvane::Astronomy::Norad {

using MathLib::Vector3D;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves twice: as the latitude at which the equator search is close enough, about 1.1 m on the
// ground, and as the inclination below which an orbit has no usable nodes.
constexpr double kEquatorial = 1.7453292519943297e-7; // 0.00001 degree
constexpr double kSunRadiusKm = 696000.0;

// Turns a decay into an exception, which the two node searches catch to end with no result. Other
// error codes raise nothing here, and their position is returned as it is.
Vector3D PositionAt(const Sgp4Orbit& orbit, double mpe) {
    const PropagationResult r = orbit.Propagate(mpe);
    if (r.error == PropagationError::Decayed) throw DecayException(mpe);
    return r.position;
}

// Geodetic latitude has the same sign as the inertial z, so the node searches can take a change of
// its sign as an equator crossing.
double LatitudeAt(const Sgp4Orbit& orbit, double mpe) {
    return Geodetic::FromEci(PositionAt(orbit, mpe), Utility::MpeToTime(orbit, mpe), orbit.Gravity()).latitudeRad;
}

NodeCrossing NodeAt(const Sgp4Orbit& orbit, double mpe, bool ascending) {
    const Vector3D r = PositionAt(orbit, mpe);
    const GeodeticPoint g = Geodetic::FromEci(r, Utility::MpeToTime(orbit, mpe), orbit.Gravity());
    return NodeCrossing{mpe, g.latitudeRad, g.longitudeRad, ascending, r.magnitude()};
}

Apsis ApsisAt(const Sgp4Orbit& orbit, double mpe, double radiusKm, bool apogee) {
    const GeodeticPoint g = Track::Subpoint(orbit, mpe, 0.0);
    return Apsis{mpe, g.latitudeRad, g.longitudeRad, apogee, radiusKm};
}

void CheckOrder(double t1, double t2) {
    if (t1 > t2) throw std::invalid_argument("Start time must be prior to Stop time");
}

// Positive angles carry +z towards +x. A vector along +x turned by -e therefore rises to (cos e,
// 0, sin e), which is how the beam ring is raised to its axis.
Vector3D TurnAboutY(const Vector3D& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Positive angles carry +x towards +y, so turning by minus a vector's azimuth brings it into the
// x-z plane.
Vector3D TurnAboutZ(const Vector3D& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Positive angles carry +y towards +z; the elevation ring uses this to sweep a point round the x
// axis.
Vector3D TurnAboutX(const Vector3D& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// Great-circle distance between two ground points on a sphere of the equatorial radius.
double GroundDistanceKm(const GeodeticPoint& a, const GeodeticPoint& b, const GravityModel& e) {
    const double s = std::sin((b.latitudeRad - a.latitudeRad) / 2), t = std::sin((b.longitudeRad - a.longitudeRad) / 2);
    // Haversine form, which keeps its precision for points close together, as neighbours on a
    // track are. Altitudes play no part.
    const double h = s * s + std::cos(a.latitudeRad) * std::cos(b.latitudeRad) * t * t;
    // Rounding can lift the root just above 1 for nearly opposite points, and the arcsine would
    // then be NaN.
    return 2 * e.radiusEarthKm * std::asin(std::min(1.0, std::sqrt(h)));
}

// The point degrees of arc along the meridian (north positive), over the pole if need be.
GeodeticPoint AlongMeridian(const GeodeticPoint& from, double degrees) {
    GeodeticPoint p = from;
    double lat = from.latitudeRad + degrees * kPi / 180;
    // Past a pole the latitude folds back and the longitude jumps half a turn: 80 degrees north
    // plus 20 becomes 100, so latitude 80 on the opposite meridian. One fold is enough for the
    // arcs of up to 95 degrees used here.
    if (lat > kPi / 2) {
        lat = kPi - lat;
        p.longitudeRad += kPi;
    } else if (lat < -kPi / 2) {
        lat = -kPi - lat;
        p.longitudeRad += kPi;
    }
    p.latitudeRad = lat;
    // Brings the longitude back into -pi to pi after the half turn.
    p.longitudeRad = std::remainder(p.longitudeRad, 2 * kPi);
    return p;
}

} // namespace

GeodeticPoint Track::Subpoint(const Sgp4Orbit& orbit, double mpe, double kmLoft) {
    GeodeticPoint g = Geodetic::FromEci(orbit.Propagate(mpe).position, Utility::MpeToTime(orbit, mpe), orbit.Gravity());
    g.altitudeKm = kmLoft;
    return g;
}

Vector3D Track::SubpointEcf(const Sgp4Orbit& orbit, double mpe, double kmLoft) {
    return Geodetic::ToEcf(Subpoint(orbit, mpe, kmLoft), orbit.Gravity());
}

// Earth-fixed positions need no date, as the Earth's rotation does not enter.
std::vector<Vector3D> Track::ToEcf(const std::vector<GeodeticPoint>& points, const GravityModel& ellipsoid) {
    std::vector<Vector3D> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(Geodetic::ToEcf(p, ellipsoid));
    return out;
}

// One date serves the whole list, so the result is a snapshot: points of a ground track are not
// placed at the times the satellite passed them.
std::vector<Vector3D> Track::ToEci(const std::vector<GeodeticPoint>& points, double jdUtc,
                                   const GravityModel& ellipsoid) {
    std::vector<Vector3D> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(Geodetic::ToEci(p, jdUtc, ellipsoid));
    return out;
}

// Walks forward from the last accepted point, guesses the next time from the ground speed, then
// widens or bisects the guess until the distance is within 5 % of the spacing. With t1 equal to t2
// the result is a single point.
std::vector<GeodeticPoint> Track::GroundTrackBySpacing(const Sgp4Orbit& orbit, double t1, double t2, double kmSpacing,
                                                       double kmLoft) {
    CheckOrder(t1, t2);
    if (kmSpacing <= 0) throw std::invalid_argument("Distance value must be greater than zero");
    const GravityModel& e = orbit.Gravity();
    auto at = [&](double t) { return Subpoint(orbit, t, kmLoft); };
    auto inBand = [&](double d) { return d >= 0.95 * kmSpacing && d <= 1.05 * kmSpacing; };
    std::vector<GeodeticPoint> points{at(t1)};
    double last = t1;
    // The first guess uses the mean ground speed over ten minutes: 4000 km in that time is 400 km
    // a minute, so a 100 km spacing starts with 0.25 minutes. A satellite that hardly moves over
    // the ground gives a huge step, which is then capped at t2.
    double step = kmSpacing / (GroundDistanceKm(points[0], at(t1 + 10.0), e) / 10.0);
    while (last < t2) {
        double candidate = std::min(last + step, t2);
        GeodeticPoint p = at(candidate);
        double d = GroundDistanceKm(points.back(), p, e);
        double tooShort = last;
        // While the point is too near, the time grows by 1, 2, 4 and 8 steps, reaching 2, 4, 8 and
        // 16 steps past the last point. tooShort keeps the latest time known to fall short, the
        // lower bound for the bisection.
        for (int i = 0; i < 4 && d < 0.95 * kmSpacing && candidate < t2; ++i) {
            tooShort = candidate;
            candidate = std::min(candidate + step * std::pow(2.0, i), t2);
            p = at(candidate);
            d = GroundDistanceKm(points.back(), p, e);
            if (d >= kmSpacing) break;
        }
        // Reached when the guess overshot or the widening jumped past the band. A candidate
        // already at t2 is left alone, since the track has to end there whatever the distance.
        if (!inBand(d) && candidate < t2) {
            double lo = tooShort, hi = candidate;
            for (int i = 0; i < 6 && !inBand(d); ++i) {
                const double mid = (lo + hi) / 2;
                p = at(mid);
                d = GroundDistanceKm(points.back(), p, e);
                // The time must follow the point on each halving, because the next step and the
                // next start are both computed from it.
                candidate = mid;
                if (d < 0.95 * kmSpacing) lo = mid;
                else hi = mid;
            }
        }
        points.push_back(p);
        // The speed just measured sets the next guess, so the step follows the changing ground
        // speed. The floor on the elapsed time keeps the division from blowing up on a tiny
        // interval.
        step = kmSpacing / (d / std::max(candidate - last, 0.0001));
        last = candidate;
    }
    return points;
}

std::vector<GeodeticPoint> Track::GroundTrack(const Sgp4Orbit& orbit, double t1, double t2, double stepMinutes,
                                              double kmLoft) {
    CheckOrder(t1, t2);
    if (stepMinutes <= 0) throw std::invalid_argument("Invalid time span");
    std::vector<GeodeticPoint> points;
    // Capping at t2 makes the exit test certain to succeed: from 0 to 10 by 4 the times are 0, 4,
    // 8 and 10. With t1 equal to t2 one point comes out.
    for (double t = t1;; t = std::min(t + stepMinutes, t2)) {
        points.push_back(Subpoint(orbit, t, kmLoft));
        if (t >= t2) break;
    }
    return points;
}

std::vector<Vector3D> Track::OrbitTrack(const Sgp4Orbit& orbit, double t1, double t2, double stepMinutes) {
    CheckOrder(t1, t2);
    if (stepMinutes <= 0) throw std::invalid_argument("Invalid time span");
    std::vector<Vector3D> points;
    double last = t1;
    for (double t = t1; t <= t2; t += stepMinutes) {
        points.push_back(orbit.Propagate(t).position);
        last = t;
    }
    // Adds the end point only when the last sample did not land exactly on t2, so it is not
    // doubled: from 0 to 8 by 4 nothing is added, from 0 to 10 by 4 the point at 10 is.
    if (last != t2) points.push_back(orbit.Propagate(t2).position);
    return points;
}

std::vector<Vector3D> Track::OrbitTrackBySpacing(const Sgp4Orbit& orbit, double t1, double t2, double kmSpacing) {
    CheckOrder(t1, t2);
    if (kmSpacing <= 0) throw std::invalid_argument("Distance value must be greater than zero");
    std::vector<Vector3D> points;
    double t = t1, last = t1;
    while (t <= t2) {
        const PropagationResult r = orbit.Propagate(t);
        points.push_back(r.position);
        last = t;
        // The speed is in km per second and times are in minutes, hence the 60: 450 km at 7.5 km/s
        // is 60 s, a step of 1 minute. The speed is read afresh at each point, so an eccentric
        // orbit takes shorter steps near perigee.
        t += kmSpacing / r.velocity.magnitude() / 60.0;
    }
    if (last != t2) points.push_back(orbit.Propagate(t2).position);
    return points;
}

double Track::NodeDeltaT(const Vector3D& position) {
    // Within 25 km of the equatorial plane a fixed step is enough to get clear of the node.
    if (std::abs(position.z) < 25.0) return 10.0;
    const double r = position.magnitude();
    return 0.8 * (7.1153 + 0.0017284 * r + 2.4464e-8 * r * r);
}

// Newton's method on the latitude, with the slope taken over one second. The bounds only supply
// the starting point, their middle; the estimate is not held between them, so the caller should
// pass a bracket around a single crossing. After eight rounds the last estimate is returned even
// if the tolerance was not met.
double Track::FindEquatorTransit(const Sgp4Orbit& orbit, double t1, double t2) {
    double t = (t1 + t2) / 2;
    for (int step = 0; step < 8; ++step) {
        const double lat = LatitudeAt(orbit, t);
        if (std::abs(lat) < kEquatorial) break;
        // A latitude of 0.02 rad growing by 0.001 rad a second moves the time back by 20 s, or
        // 0.333 minutes.
        t -= lat * (1.0 / 60.0) / (LatitudeAt(orbit, t + 1.0 / 60.0) - lat);
    }
    return t;
}

std::optional<NodeCrossing> Track::CalcAscendingNode(const Sgp4Orbit& orbit, double mpe) {
    try {
        bool north = LatitudeAt(orbit, mpe) >= 0;
        // Going back in time from the north, the first change of hemisphere is the ascending node.
        // From the south the first is the descending node, so the second one is wanted. Latitude 0
        // counts as north, which lets a start exactly on the node find that node.
        int changes = north ? 1 : 2;
        // An orbit that keeps to one hemisphere would walk back for ever.
        const double giveUp = mpe - 2.0 * orbit.PeriodMinutes();
        double t = mpe;
        while (t > giveUp) {
            const double later = t;
            t -= NodeDeltaT(PositionAt(orbit, t));
            const bool nowNorth = LatitudeAt(orbit, t) >= 0;
            if (nowNorth == north) continue;
            north = nowNorth;
            // The crossing lies in the step just taken, between t and later, and that bracket goes
            // to the refinement.
            if (--changes == 0) return NodeAt(orbit, FindEquatorTransit(orbit, t, later), true);
        }
        return std::nullopt;
    } catch (const DecayException&) {
        return std::nullopt;
    }
}

// Goes back from the south and forward from the north, so the first change of hemisphere is the
// descending node in both cases. In a 100 minute circular orbit, 30 minutes after the ascending
// node it looks about 20 minutes ahead, and 70 minutes after it about 20 minutes back.
std::optional<NodeCrossing> Track::CalcDescendingNode(const Sgp4Orbit& orbit, double mpe) {
    try {
        const bool south = LatitudeAt(orbit, mpe) < 0;
        const double limit = 2.0 * orbit.PeriodMinutes();
        double t = mpe;
        for (;;) {
            const double previous = t;
            const double step = NodeDeltaT(PositionAt(orbit, t));
            t += south ? -step : step;
            if (std::abs(t - mpe) > limit) return std::nullopt;
            const bool nowSouth = LatitudeAt(orbit, t) < 0;
            if (nowSouth != south)
                return NodeAt(orbit, FindEquatorTransit(orbit, std::min(t, previous), std::max(t, previous)), false);
        }
    } catch (const DecayException&) {
        return std::nullopt;
    }
}

std::vector<NodeCrossing> Track::CalcNodes(const Sgp4Orbit& orbit, double mpe) {
    std::vector<NodeCrossing> nodes;
    // Tested first because in such an orbit the latitude stays within the tolerance of the equator
    // search, and a crossing time would mean nothing.
    if (orbit.InclinationRad() < kEquatorial) return nodes;
    // Either node may be absent, so a caller has to read the ascending flag and not rely on the
    // position in the list.
    if (auto a = CalcAscendingNode(orbit, mpe)) nodes.push_back(*a);
    if (auto d = CalcDescendingNode(orbit, mpe)) nodes.push_back(*d);
    return nodes;
}

// The rounder the orbit, the less the radius varies and the harder its extremes are to tell apart,
// so more samples are taken. An eccentricity of exactly 0.001 gets 25 and one of 0.01 gets 12.
int Track::ApsisSampleCount(double eccentricity) {
    if (eccentricity < 0.001) return 40;
    if (eccentricity < 0.01) return 25;
    return 12;
}

std::vector<Apsis> Track::CalcApsides(const Sgp4Orbit& orbit, double mpe) {
    const auto a = CalcAscendingNode(orbit, mpe);
    if (!a) return {};
    // Searching back from one and a half periods later finds the following node: with a node at 10
    // and a period of 100 the search starts at 160 and meets the node near 110.
    const auto b = CalcAscendingNode(orbit, a->mpe + 1.5 * orbit.PeriodMinutes());
    if (!b) return {};
    // Stops 0.01 s short of the next node, so that the interval does not run into the next
    // revolution.
    return CalcApsides(orbit, a->mpe, b->mpe - 0.00016666666666666666);
}

// Finds the highest and lowest of evenly spaced radius samples, then refines each with FindApsis.
// The samples only need to locate the right neighbourhood, one spacing to either side.
std::vector<Apsis> Track::CalcApsides(const Sgp4Orbit& orbit, double start, double stop) {
    if (start >= stop) throw std::invalid_argument("t1 must precede t2");
    const int k = ApsisSampleCount(orbit.Eccentricity());
    const double c = (stop - start) / k;
    double largest = -std::numeric_limits<double>::infinity(), smallest = std::numeric_limits<double>::infinity();
    double tA = start, tP = start;
    for (int i = 0; i <= k; ++i) {
        // The last sample uses stop itself, so rounding in the product cannot move it past the
        // interval.
        const double t = i == k ? stop : start + c * i;
        const double r = orbit.Propagate(t).position.magnitude();
        if (r > largest) {
            largest = r;
            tA = t;
            // The first sample has to start both extremes. Otherwise, with a radius rising from
            // the start, the smallest would still be infinite and a later, higher sample could
            // take its place.
            if (i == 0) {
                smallest = r;
                tP = t;
            }
        } else if (r < smallest) {
            smallest = r;
            tP = t;
        }
    }
    const double span = stop - start, quarter = span / 4;
    // Over one revolution the two ends are neighbouring points of the orbit, so an extreme near
    // one end may have its true peak at the other. Such a case is searched at both ends.
    auto nearEnd = [&](double t) { return (t - start) / span <= 0.26 || (t - start) / span >= 0.74; };
    auto around = [&](double t, bool findMax) {
        return FindApsis(orbit, std::max(start, t - c), std::min(stop, t + c), findMax);
    };
    auto atEnds = [&](bool findMax) {
        // Each end window is a quarter of the span plus one sample spacing, which covers the 26 %
        // that counts as near an end. For a span of 100 and 25 intervals the windows are 0 to 29
        // and 71 to 100.
        const Apsis first = FindApsis(orbit, start, start + quarter + c, findMax);
        const Apsis last = FindApsis(orbit, stop - quarter - c, stop, findMax);
        const bool firstBetter = findMax ? first.radiusKm >= last.radiusKm : first.radiusKm <= last.radiusKm;
        return firstBetter ? first : last;
    };
    if (nearEnd(tA)) return {atEnds(true), around(tP, false)};
    if (nearEnd(tP)) return {around(tA, true), atEnds(false)};
    return {around(tA, true), around(tP, false)};
}

// Samples the interval in tenths and narrows it to one step either side of the best, at most a
// fifth of the width, until the step is under 0.1 s. From 10 minutes the steps are 1, 0.2, 0.04,
// 0.008 and 0.0016.
Apsis Track::FindApsis(const Sgp4Orbit& orbit, double t1, double t2, bool findMax) {
    // In a clearly eccentric orbit the scan ends at the first sample that is no better, which
    // relies on the radius having one extreme in the interval. Rounder orbits are scanned in full,
    // so a small ripple does not end the search.
    const bool stopEarly = orbit.Eccentricity() > 0.02;
    double bestTime = t1, bestRadius = 0, nextTime = t1;
    bool stoppedEarly = false;
    for (;;) {
        const double d = (t2 - t1) / 10;
        bool any = false;
        stoppedEarly = false;
        for (double t = t1; t <= t2; t += d) {
            const double r = orbit.Propagate(t).position.magnitude();
            if (!any || (findMax ? r > bestRadius : r < bestRadius)) {
                any = true;
                bestRadius = r;
                bestTime = t;
            } else if (stopEarly) {
                stoppedEarly = true;
                nextTime = t;
                break;
            }
            // With t1 equal to t2 the step is zero and t would never advance.
            if (d <= 0) break;
        }
        if (d < 0.0016666666666666666) break;
        const double from = std::max(t1, bestTime - d), to = std::min(t2, bestTime + d);
        t1 = from;
        t2 = to;
    }
    // After an early stop the turning point is taken midway between the best sample and the one
    // right after it. The flag is reset each round, so it speaks for the final, finest round.
    const double time = stoppedEarly ? (bestTime + nextTime) / 2 : bestTime;
    return ApsisAt(orbit, time, bestRadius, findMax);
}

// Bisects between a direction that misses and one that hits: a hit moves the origin outwards, a
// miss pulls the end inwards. The hits recede from the satellite as the ray nears the horizon.
// With no hit in 30 halvings there is no result.
std::optional<Vector3D> Track::CalcHorizonPoint(const GravityModel& ellipsoid, const Vector3D& ptSat,
                                                const Vector3D& ptEnd, const Vector3D& ptOrigin) {
    Vector3D end = ptEnd, origin = ptOrigin;
    std::optional<Vector3D> farthest;
    double farthestKm = 0;
    for (int i = 0; i < 30; ++i) {
        const Vector3D m = Utility::MidPoint(end, origin);
        const auto hit = Utility::Intersection(ellipsoid, ptSat, m);
        if (!hit) {
            end = m;
            continue;
        }
        const double distance = (*hit - ptSat).magnitude();
        // A new hit within 0.25 km of the farthest so far means the bisection has settled.
        if (farthest && std::abs(distance - farthestKm) <= 0.25) return hit;
        origin = m;
        if (!farthest || distance > farthestKm) {
            farthest = hit;
            farthestKm = distance;
        }
    }
    return farthest;
}

// Builds the beam's outline as a ring of points far beyond the target, then cuts the ray from the
// satellite to each one with the Earth. All of this happens in the inertial frame at one date, and
// the hits become geodetic only at the end.
std::vector<GeodeticPoint> Track::CoverageContour(const Sgp4Orbit& orbit, double mpe, const Site& target,
                                                  const IBeamProfile& beam, int numPoints, bool closedPath,
                                                  double kmLoft) {
    const GravityModel& ellipsoid = orbit.Gravity();
    const double jd = Utility::MpeToTime(orbit, mpe);
    const Vector3D s = orbit.Propagate(mpe).position;
    GeodeticPoint ground = target.Geo();
    ground.altitudeKm = 0;
    const Vector3D t = Geodetic::ToEci(ground, jd, ellipsoid);
    const Vector3D toSat = s - t;
    const double range = toSat.magnitude();
    // These angles give the direction from target to satellite against the equatorial plane and
    // the inertial x axis, not against the target's horizon.
    const double elevation = std::asin(toSat.z / range);
    // The arctangent covers only half a turn, so a negative x adds pi: (-1, 1) gives -45 and then
    // 135 degrees. A zero x is handled apart to avoid the division.
    double azimuth = toSat.x == 0 ? std::copysign(kPi / 2, toSat.y) : std::atan(toSat.y / toSat.x);
    if (toSat.x < 0) azimuth += kPi;
    const double reach = 2 * ellipsoid.radiusEarthKm + s.magnitude();
    // Slides the ring along the axis until its centre is at distance reach from the satellite:
    // with a range of 1000 km and a reach of 19756 km, push is 18.756 ranges beyond the target.
    const double push = (reach - range) / range;

    // The ring lies across the beam axis, beyond the target, as far from the satellite as the Earth can reach.
    std::vector<Vector3D> ring;
    for (int i = 0; i < numPoints; ++i) {
        double x = 0, y = 0;
        beam.EdgeAt(2 * kPi * i / numPoints, reach, x, y);
        // The ring starts in the y-z plane around the x axis. The tilt must come before the turn
        // in azimuth, so that the x axis ends up pointing from target to satellite.
        const Vector3D p = TurnAboutZ(TurnAboutY(Vector3D(0, x, y), -elevation), azimuth);
        ring.push_back(p + t + (t - s) * push);
    }
    std::vector<std::optional<Vector3D>> entries(ring.size());
    // Kept apart from the entries, because a closed path fills those in and the misses could no
    // longer be told from the hits.
    std::vector<bool> missing(ring.size(), false);
    int misses = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        entries[i] = Utility::Intersection(ellipsoid, s, ring[i]);
        if (entries[i]) continue;
        missing[i] = true;
        ++misses;
        if (closedPath) entries[i] = CalcHorizonPoint(ellipsoid, s, ring[i], Vector3D(0, 0, 0));
    }
    if (misses > 2 && ring.size() > 4) {
        // The first two places where the outline leaves or rejoins the Earth end at its horizon.
        int changes = 0;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n && changes < 2; ++i) {
            // Wraps round, so the pair of last and first ray is examined too.
            const std::size_t j = (i + 1) % n;
            if (missing[i] == missing[j]) continue;
            ++changes;
            const std::size_t miss = missing[i] ? i : j, hit = missing[i] ? j : i;
            // Bisecting between neighbouring ring points keeps the horizon point on the beam's
            // outline, instead of on the line to the Earth's centre. It fills the entry even when
            // the path is not closed, so the open outline reaches the horizon.
            if (auto h = CalcHorizonPoint(ellipsoid, s, ring[miss], ring[hit])) entries[miss] = h;
        }
    }
    std::vector<GeodeticPoint> contour;
    for (const auto& entry : entries) {
        if (!entry) continue;
        GeodeticPoint g = Geodetic::FromEci(*entry, jd, ellipsoid);
        g.altitudeKm = kmLoft;
        contour.push_back(g);
    }
    return contour;
}

// Bisects on the arc from the subpoint, where the target stands highest, out to 95 degrees.
// Elevation falls with distance along the way. The limit lies past 90 because a very distant
// target such as the Sun sinks to elevation 0 only about 90 degrees away.
GeodeticPoint Track::CoordOfLookAngle(const GravityModel& ellipsoid, const GeodeticPoint& subpoint, double jdUtc,
                                      double degAngle, const Vector3D& target, bool searchNorth) {
    GeodeticPoint ground = subpoint;
    ground.altitudeKm = 0;
    auto pointAt = [&](double arc) { return AlongMeridian(ground, searchNorth ? arc : -arc); };
    auto elevationDeg = [&](const GeodeticPoint& p) {
        const Site site(p.latitudeRad * 180 / kPi, p.longitudeRad * 180 / kPi, 0.0, ellipsoid);
        return site.GetLookAngle(target, jdUtc).elevationRad * 180 / kPi;
    };
    double nearArc = 0, farArc = 95, step = 95;
    GeodeticPoint middle = pointAt(47.5);
    for (;;) {
        const double midArc = (nearArc + farArc) / 2;
        middle = pointAt(midArc);
        const double elevation = elevationDeg(middle);
        // Ends within about one arc minute of elevation, or when the step falls under 0.0625
        // degrees, which the eleventh halving of 95 does.
        if (std::abs(elevation - degAngle) < 0.0167) break;
        step /= 2;
        if (step < 0.0625) break;
        // Too high an elevation means the point is too near, so the search moves outwards. For a
        // wanted 10 degrees and -20 found at 47.5, the next try is at 23.75.
        if (degAngle < elevation) nearArc = midArc;
        else farArc = midArc;
    }
    return middle;
}

// Finds the ring's northern and southern points by look angle and sweeps the rest between them, in
// a frame whose x axis runs through subpoint and target. Each swept point is then turned back to
// the inertial frame.
std::vector<GeodeticPoint> Track::IsoElevationCircle(const GravityModel& ellipsoid, const Vector3D& subpoint,
                                                     double jdUtc, const Vector3D& target, double degAngle,
                                                     double kmSpacing, double kmLoft) {
    if (degAngle < 0 || degAngle > 90)
        throw Morvane::Astronomy::ArgumentOutOfRangeException("degElevation", "Value must be in range 0..90");
    if (kmSpacing <= 0) throw Morvane::Astronomy::ArgumentOutOfRangeException("kmSpacing", "Value must exceed zero");
    const GeodeticPoint below = Geodetic::FromEci(subpoint, jdUtc, ellipsoid);
    const double spin = std::atan2(target.y, target.x);
    // Work with the target in the x-z plane, the ring about the x axis.
    const Vector3D t = TurnAboutZ(target, -spin), p = TurnAboutZ(subpoint, -spin);
    Vector3D n = TurnAboutZ(
        Geodetic::ToEci(CoordOfLookAngle(ellipsoid, below, jdUtc, degAngle, target, true), jdUtc, ellipsoid), -spin);
    Vector3D s = TurnAboutZ(
        Geodetic::ToEci(CoordOfLookAngle(ellipsoid, below, jdUtc, degAngle, target, false), jdUtc, ellipsoid), -spin);
    // The line through subpoint and target misses the Earth's centre, as the Earth is flattened.
    // shift is where it meets the equatorial plane and tilt its slope. In the turned frame, a
    // target at x 8000, z 6000 and a subpoint at 4820, 3600 give x0 7950, shift 50 and a tilt of
    // about 37 degrees. With equal z values the division is avoided and the shift is 0.
    const double x0 = std::abs(t.z - p.z) > 1e-5 ? t.z * (t.x - p.x) / (t.z - p.z) : t.x;
    const double shift = t.x - x0, tilt = std::atan2(t.z, x0);
    n = TurnAboutY(n - Vector3D(shift, 0, 0), tilt);
    s = TurnAboutY(s - Vector3D(shift, 0, 0), tilt);
    const double flattening = ellipsoid.flattening, cosLat = std::cos(below.latitudeRad);
    // The spacing's share of the circumference as an angle, the diameter being n.z - s.z: 200 km
    // on a 4000 km ring gives 0.1 rad and 63 points. A negative value skips the loop and leaves
    // the ring empty.
    const double dTheta = kmSpacing / ((n.z - s.z) * kPi) * 2 * kPi;
    std::vector<GeodeticPoint> ring;
    for (double theta = 0; theta <= 2 * kPi && dTheta > 0; theta += dTheta) {
        // Weights of the north and south points: a triangle wave round the ring.
        double o = 0, m = 0;
        // The northern weight is 0.5 at theta 0, 1 at a quarter turn and 0.5 again at half a turn;
        // at 45 degrees the weights are 0.75 and 0.25. The second half does the same for the
        // south, so the sweep passes exactly through both found points.
        if (theta <= kPi / 2) o = theta / kPi + 0.5;
        else if (theta <= kPi) o = 1 - (theta - kPi / 2) / kPi;
        if (theta <= kPi) m = 1 - o;
        else {
            m = theta <= 3 * kPi / 2 ? (theta - kPi) / kPi + 0.5 : 1 - (theta - 3 * kPi / 2) / kPi;
            o = 1 - m;
        }
        // s.z is negative, hence the minus. The flattening term widens the ring at its sides, most
        // for a subpoint on the equator, and vanishes at the northern and southern points, which
        // are already exact.
        const double radius = (o * n.z - m * s.z) * (1 + 0.8 * flattening * std::abs(cosLat * std::cos(theta)));
        Vector3D q = TurnAboutX(Vector3D(o * n.x + m * s.x, radius, 0), theta);
        // Undoes the tilt, the shift and the spin in the reverse of the order they were applied;
        // any other order would misplace the ring.
        q = TurnAboutZ(TurnAboutY(q, -tilt) + Vector3D(shift, 0, 0), spin);
        GeodeticPoint g = Geodetic::FromEci(q, jdUtc, ellipsoid);
        g.altitudeKm = kmLoft;
        ring.push_back(g);
    }
    return ring;
}

std::vector<GeodeticPoint> Track::IsoElevationCircle(const Sgp4Orbit& orbit, double mpe, double degAngle,
                                                     double kmSpacing, double kmLoft) {
    const double jd = Utility::MpeToTime(orbit, mpe);
    const Vector3D below = Geodetic::ToEci(Subpoint(orbit, mpe, 0.0), jd, orbit.Gravity());
    return IsoElevationCircle(orbit.Gravity(), below, jd, orbit.Propagate(mpe).position, degAngle, kmSpacing, kmLoft);
}

std::vector<GeodeticPoint> Track::IsoElevationCircle(const Site& site, double jdUtc, double kmTargetAlt,
                                                     double degAngle, double kmSpacing, double kmLoft) {
    GeodeticPoint above = site.Geo();
    above.altitudeKm = kmTargetAlt;
    // Site and target share latitude and longitude, so the ring is centred on the site.
    return IsoElevationCircle(site.Ellipsoid(), site.GetPositionEci(jdUtc), jdUtc,
                              Geodetic::ToEci(above, jdUtc, site.Ellipsoid()), degAngle, kmSpacing, kmLoft);
}

GeodeticPoint Track::SolarSubpoint(const GravityModel& ellipsoid, double jdUtc, double kmLoft) {
    GeodeticPoint g = Geodetic::FromEci(SolarPosition::Eci(jdUtc), jdUtc, ellipsoid);
    g.altitudeKm = kmLoft;
    return g;
}

std::vector<GeodeticPoint> Track::SolarTerminator(const GravityModel& ellipsoid, double jdUtc, double kmSpacing,
                                                  double kmLoft) {
    const Vector3D below = Geodetic::ToEci(SolarSubpoint(ellipsoid, jdUtc, 0.0), jdUtc, ellipsoid);
    return IsoElevationCircle(ellipsoid, below, jdUtc, SolarPosition::Eci(jdUtc), 0.0, kmSpacing, kmLoft);
}

bool Track::InSunlight(const Sgp4Orbit& orbit, double mpe) {
    return InSunlight(orbit.Gravity(), orbit.Propagate(mpe).position,
                      SolarPosition::Eci(Utility::MpeToTime(orbit, mpe)));
}

bool Track::InSunlight(const Site& site, double jdUtc, double degTwilight) {
    // A negative threshold counts twilight as light: with -6 the answer stays true until the Sun
    // is 6 degrees below the horizon.
    return site.GetLookAngle(SolarPosition::Eci(jdUtc), jdUtc).elevationRad * 180 / kPi > degTwilight;
}

// Compares the apparent radii of Earth and Sun with the angle between them as seen from the
// satellite. The position must lie outside the equatorial radius, or the arcsine has no value.
bool Track::InSunlight(const GravityModel& ellipsoid, const Vector3D& r, const Vector3D& sun) {
    const double earthRadius = std::asin(ellipsoid.radiusEarthKm / r.magnitude());
    const double sunRadius = std::asin(kSunRadiusKm / (sun - r).magnitude());
    // An Earth that looks smaller than the Sun cannot cover it, whatever the angle.
    if (earthRadius < sunRadius) return true;
    // The Sun's direction is taken from the Earth's centre, a tiny difference at its distance. The
    // clamp keeps rounding from pushing the cosine outside the range of the arccosine.
    const double angle = std::acos(std::clamp(Vector3D::Dot(-r, sun) / (r.magnitude() * sun.magnitude()), -1.0, 1.0));
    // Dark only when the whole solar disc is behind the Earth, so a partly covered Sun counts as
    // light. At a radius of 7000 km the Earth spans about 65.7 degrees and the Sun 0.27, so
    // darkness begins within about 65.4.
    return angle > earthRadius - sunRadius;
}

} // namespace Morvane::Astronomy::Norad
