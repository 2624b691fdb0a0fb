#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "astronomy/norad/Geodetic.h"
#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Site.h"
#include "astronomy/norad/Track/Apsis.h"
#include "astronomy/norad/Track/IBeamProfile.h"
#include "astronomy/norad/Track/NodeCrossing.h"
#include "astronomy/norad/Track/PassData.h"
#include "astronomy/norad/Track/Station.h"
#include "astronomy/norad/Track/Utility.h"

namespace Morvane::Astronomy::Norad {

// Passes of a satellite over an observer, and the geometry of its track.
// Times are minutes past the element set's epoch (mpe), angles radians,
// lengths km. Stateless: every call owns what it builds, and the orbit and
// site are only read, so calls may run on several threads at once.
class Track {
public:
    Track() = delete;

    static constexpr double ElevSearchMaxDeltaT = 12.0; // minutes
    static constexpr double MinSample = 0.25;           // minutes

    // (time mpe, elevation rad)
    using Point = std::pair<double, double>;
    // Elevation (radians) at a time (mpe); may raise DecayException.
    using VisualAltitudeDelegate = std::function<double(double mpe)>;

    // One monotonic run of elevation samples.
    class TrackEdge {
    public:
        explicit TrackEdge(Point first) : mPoints{first} {}

        const std::vector<Point>& Points() const { return mPoints; }
        std::size_t Count() const { return mPoints.size(); }
        bool IsPoint() const { return Count() == 1; }
        const Point& FirstPoint() const { return mPoints.front(); }
        const Point& LastPoint() const { return mPoints.back(); }
        bool IsRising() const { return Count() > 1 && FirstPoint().second < LastPoint().second; }
        bool IsFalling() const { return Count() > 1 && FirstPoint().second >= LastPoint().second; }
        double MaxElevation() const { return IsRising() ? LastPoint().second : FirstPoint().second; }
        double MinElevation() const { return IsRising() ? FirstPoint().second : LastPoint().second; }
        bool IsZeroCrossing() const;
        double Width() const { return LastPoint().first - FirstPoint().first; }
        double RatioTime(double r) const { return FirstPoint().first + Width() * r; }
        double CenterTime() const { return RatioTime(0.5); }
        void AddPoint(double time, double elevation) { mPoints.emplace_back(time, elevation); }
        bool IsSameSlope(double elevation) const;
        // Estimated time of the horizon crossing; NaN when the edge does not cross.
        double EstZero() const;
        static double InterpolateZero(const Point& p1, const Point& p2);

    private:
        std::vector<Point> mPoints;
    };

    static double Time(const Point& p) { return p.first; }
    static double Elevation(const Point& p) { return p.second; }
    static bool IsInRangeMpe(const AzElTime& a, double t1, double t2) { return t1 <= a.TimeMpe && a.TimeMpe <= t2; }

    // Passes in [t1, t2] over a site, sampled from the propagated orbit; tiles of
    // 128 minutes run in parallel when allowed. Raises PropagationException when a
    // crossing cannot be refined, std::invalid_argument when t1 >= t2.
    static std::vector<PassData> CalcPassData(const Site& site, const Sgp4Orbit& sat, double t1, double t2,
                                              bool includeMax, bool useParallel);
    // As above at a station; with includeSegments each pass gets its visibility segments.
    static std::vector<PassData> CalcPassData(const Station& station, const Sgp4Orbit& sat, double t1, double t2,
                                              bool includeMax, bool includeSegments, bool useParallel);
    // Passes of an elevation function, on the caller's thread, azimuths 0. With
    // single the search ends at the first complete pass. A crossing that cannot
    // be refined is left out (and logged) instead of losing the other passes.
    static std::vector<PassData> CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4Orbit& sat, double t1,
                                              double t2, bool includeMax, bool single);

    // Sampling step (minutes) after a sample at this elevation.
    static double DeltaTime(double radEl);
    // Time of the local maximum (findMax) or minimum of the elevation in [t1, t2]; NaN after a decay.
    static double FindLocalMinMax(const Sgp4Orbit& orbit, const VisualAltitudeDelegate& elevation, double t1, double t2,
                                  bool findMax);
    // A rising crossing edge followed by a falling one.
    static bool HasGoodEdges(const std::vector<TrackEdge>& edges);

    // Geometry of the track.

    // Geodetic point under the satellite, its altitude replaced by kmLoft.
    static GeodeticPoint Subpoint(const Sgp4Orbit& orbit, double mpe, double kmLoft);
    // That point as an Earth-fixed position (km).
    static MathLib::Vector3D SubpointEcf(const Sgp4Orbit& orbit, double mpe, double kmLoft);
    // Subpoints from t1 to t2 by a time step; the last step is shortened to end at t2.
    static std::vector<GeodeticPoint> GroundTrack(const Sgp4Orbit& orbit, double t1, double t2, double stepMinutes,
                                                  double kmLoft);
    // Subpoints about kmSpacing apart on the ground (within 5 %), the last at t2.
    static std::vector<GeodeticPoint> GroundTrackBySpacing(const Sgp4Orbit& orbit, double t1, double t2,
                                                           double kmSpacing, double kmLoft);
    // Geodetic points as Earth-fixed or inertial positions (km) at a date.
    static std::vector<MathLib::Vector3D> ToEcf(const std::vector<GeodeticPoint>& points,
                                                const GravityModel& ellipsoid);
    static std::vector<MathLib::Vector3D> ToEci(const std::vector<GeodeticPoint>& points, double jdUtc,
                                                const GravityModel& ellipsoid);
    // Inertial positions from t1 by a time step while <= t2, and at t2.
    static std::vector<MathLib::Vector3D> OrbitTrack(const Sgp4Orbit& orbit, double t1, double t2, double stepMinutes);
    // Inertial positions about kmSpacing apart along the orbit, and at t2.
    static std::vector<MathLib::Vector3D> OrbitTrackBySpacing(const Sgp4Orbit& orbit, double t1, double t2,
                                                              double kmSpacing);

    // Step of the node walks (minutes) at an inertial position.
    static double NodeDeltaT(const MathLib::Vector3D& position);
    // Equator crossing between t1 and t2 (mpe).
    static double FindEquatorTransit(const Sgp4Orbit& orbit, double t1, double t2);
    // The ascending node at or before mpe; none after a decay, or when no node
    // turns up within two periods (an orbit that keeps to one hemisphere).
    static std::optional<NodeCrossing> CalcAscendingNode(const Sgp4Orbit& orbit, double mpe);
    // The descending node of the revolution that starts at that ascending node.
    static std::optional<NodeCrossing> CalcDescendingNode(const Sgp4Orbit& orbit, double mpe);
    // [ascending, descending], each when found; empty for an equatorial orbit.
    static std::vector<NodeCrossing> CalcNodes(const Sgp4Orbit& orbit, double mpe);

    // [apogee, perigee] of the revolution between the ascending node at or before mpe and the next.
    static std::vector<Apsis> CalcApsides(const Sgp4Orbit& orbit, double mpe);
    // [apogee, perigee] within [mpeStart, mpeStop].
    static std::vector<Apsis> CalcApsides(const Sgp4Orbit& orbit, double mpeStart, double mpeStop);
    static Apsis FindApsis(const Sgp4Orbit& orbit, double t1, double t2, bool findMax);
    // Number of radius samples over a revolution, by eccentricity.
    static int ApsisSampleCount(double eccentricity);

    // Outline of a beam aimed from the satellite at a target site, as geodetic
    // points at altitude kmLoft. Rays that miss the Earth are left out, or with
    // closedPath replaced by the horizon point towards them.
    static std::vector<GeodeticPoint> CoverageContour(const Sgp4Orbit& orbit, double mpe, const Site& target,
                                                      const IBeamProfile& beam, int numPoints, bool closedPath,
                                                      double kmLoft);
    // Farthest point of the Earth seen from ptSat between ptEnd (missing) and ptOrigin (hitting).
    static std::optional<MathLib::Vector3D> CalcHorizonPoint(const GravityModel& ellipsoid,
                                                             const MathLib::Vector3D& ptSat,
                                                             const MathLib::Vector3D& ptEnd,
                                                             const MathLib::Vector3D& ptOrigin);
    // The point on the subpoint's meridian, north or south of it, from which the
    // target (inertial, km) is seen at degAngle elevation at the date.
    static GeodeticPoint CoordOfLookAngle(const GravityModel& ellipsoid, const GeodeticPoint& subpoint, double jdUtc,
                                          double degAngle, const MathLib::Vector3D& target, bool searchNorth);
    // The ring of points (altitude kmLoft) from which the target is seen at
    // degAngle elevation, about kmSpacing apart, around a subpoint (inertial) at a date.
    static std::vector<GeodeticPoint> IsoElevationCircle(const GravityModel& ellipsoid,
                                                         const MathLib::Vector3D& subpoint, double jdUtc,
                                                         const MathLib::Vector3D& target, double degAngle,
                                                         double kmSpacing, double kmLoft);
    // The ring of the satellite at a time: its subpoint and its position.
    static std::vector<GeodeticPoint> IsoElevationCircle(const Sgp4Orbit& orbit, double mpe, double degAngle,
                                                         double kmSpacing, double kmLoft);
    // The ring of a target kmTargetAlt above a site.
    static std::vector<GeodeticPoint> IsoElevationCircle(const Site& site, double jdUtc, double kmTargetAlt,
                                                         double degAngle, double kmSpacing, double kmLoft);
    // The point under the Sun at a date, and the terminator (the Sun at elevation 0).
    static GeodeticPoint SolarSubpoint(const GravityModel& ellipsoid, double jdUtc, double kmLoft);
    static std::vector<GeodeticPoint> SolarTerminator(const GravityModel& ellipsoid, double jdUtc, double kmSpacing,
                                                      double kmLoft);
    // The same results as Earth-fixed (Ecf) or inertial (Eci) positions, km.
    static std::vector<MathLib::Vector3D> GroundTrackEcf(const Sgp4Orbit& orbit, double t1, double t2,
                                                         double stepMinutes, double kmLoft) {
        return ToEcf(GroundTrack(orbit, t1, t2, stepMinutes, kmLoft), orbit.Gravity());
    }
    static std::vector<MathLib::Vector3D> GroundTrackBySpacingEcf(const Sgp4Orbit& orbit, double t1, double t2,
                                                                  double kmSpacing, double kmLoft) {
        return ToEcf(GroundTrackBySpacing(orbit, t1, t2, kmSpacing, kmLoft), orbit.Gravity());
    }
    static std::vector<MathLib::Vector3D> IsoElevationCircleEci(const Sgp4Orbit& orbit, double mpe, double degAngle,
                                                                double kmSpacing, double kmLoft) {
        return ToEci(IsoElevationCircle(orbit, mpe, degAngle, kmSpacing, kmLoft), Utility::MpeToTime(orbit, mpe),
                     orbit.Gravity());
    }
    static std::vector<MathLib::Vector3D> IsoElevationCircleEcf(const Sgp4Orbit& orbit, double mpe, double degAngle,
                                                                double kmSpacing, double kmLoft) {
        return ToEcf(IsoElevationCircle(orbit, mpe, degAngle, kmSpacing, kmLoft), orbit.Gravity());
    }
    static std::vector<MathLib::Vector3D> CoverageContourEci(const Sgp4Orbit& orbit, double mpe, const Site& target,
                                                             const IBeamProfile& beam, int numPoints, bool closedPath,
                                                             double kmLoft) {
        return ToEci(CoverageContour(orbit, mpe, target, beam, numPoints, closedPath, kmLoft),
                     Utility::MpeToTime(orbit, mpe), orbit.Gravity());
    }
    static MathLib::Vector3D SolarSubpointEci(const GravityModel& ellipsoid, double jdUtc, double kmLoft) {
        return Geodetic::ToEci(SolarSubpoint(ellipsoid, jdUtc, kmLoft), jdUtc, ellipsoid);
    }
    static MathLib::Vector3D SolarSubpointEcf(const GravityModel& ellipsoid, double jdUtc, double kmLoft) {
        return Geodetic::ToEcf(SolarSubpoint(ellipsoid, jdUtc, kmLoft), ellipsoid);
    }
    static std::vector<MathLib::Vector3D> SolarTerminatorEci(const GravityModel& ellipsoid, double jdUtc,
                                                             double kmSpacing, double kmLoft) {
        return ToEci(SolarTerminator(ellipsoid, jdUtc, kmSpacing, kmLoft), jdUtc, ellipsoid);
    }
    static std::vector<MathLib::Vector3D> SolarTerminatorEcf(const GravityModel& ellipsoid, double jdUtc,
                                                             double kmSpacing, double kmLoft) {
        return ToEcf(SolarTerminator(ellipsoid, jdUtc, kmSpacing, kmLoft), ellipsoid);
    }
    // Whether the satellite is lit at a time.
    static bool InSunlight(const Sgp4Orbit& orbit, double mpe);
    // Whether the Sun stands higher than degTwilight at the site.
    static bool InSunlight(const Site& site, double jdUtc, double degTwilight);
    // Whether an inertial position is in sunlight, the Sun at an inertial position (km).
    static bool InSunlight(const GravityModel& ellipsoid, const MathLib::Vector3D& satellite,
                           const MathLib::Vector3D& sun);
};

} // namespace Morvane::Astronomy::Norad
