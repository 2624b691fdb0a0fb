/*
 * Converts Julian dates to rounded or calendar form, and answers geometric and orbital questions
 * mostly by halving an interval. The segment searches take altitudes from EciAltitude at
 * successive MidPoint results, while the decay search propagates the orbit at trial times. Nothing
 * here keeps state of its own between calls. Lengths are in kilometres and orbit times in minutes
 * from the epoch.
 */
#include "astronomy/norad/Track/Utility.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "astronomy/norad/Geodetic.h"
#include "astronomy/norad/Track/Track.h"

namespace Morvane::Astronomy::Norad {

namespace {
// 1970-01-01 00:00 UTC; the half is there because Julian days begin at noon.
constexpr double kUnixEpochJd = 2440587.5;

double Length(const MathLib::Vector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
MathLib::Vector3D Minus(const MathLib::Vector3D& a, const MathLib::Vector3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
} // namespace

double Utility::NearestSecond(double jdUtc) {
    double seconds = std::floor((jdUtc - kUnixEpochJd) * 86400.0 + 0.5);
    return kUnixEpochJd + seconds / 86400.0;
}

Engine::DateTimeParts Utility::ToParts(double jd) {
    using namespace std::chrono;
    // A double holds a present-day Julian date only to about 40 microseconds, so truncating could
    // show 11:59:59.999 for noon.
    auto ms = static_cast<int64_t>(std::floor((jd - kUnixEpochJd) * 86400000.0 + 0.5));
    sys_time<milliseconds> t{milliseconds(ms)};
    // Flooring, not truncating, keeps the time of day non-negative before 1970: 2440587.25 is
    // -21600000 ms, which gives 31 December 1969, 18:00.
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<milliseconds> hms{t - day};
    Engine::DateTimeParts p;
    p.year = int(ymd.year());
    p.month = int(unsigned(ymd.month()));
    p.day = int(unsigned(ymd.day()));
    p.hour = int(hms.hours().count());
    p.minute = int(hms.minutes().count());
    p.second = int(hms.seconds().count());
    p.millisecond = int(hms.subseconds().count());
    return p;
}

double Utility::EciAltitude(const GravityModel& ellipsoid, const MathLib::Vector3D& p) {
    return Geodetic::Altitude(p, ellipsoid);
}

MathLib::Vector3D Utility::MidPoint(const MathLib::Vector3D& a, const MathLib::Vector3D& b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

double Utility::SurfaceDistance(const GravityModel& e, const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) {
    MathLib::Vector3D a = p1, b = p2;
    double a1 = EciAltitude(e, a), a2 = EciAltitude(e, b);
    for (;;) {
        MathLib::Vector3D m = MidPoint(a, b);
        double am = EciAltitude(e, m);
        // The higher end is dropped, since the lowest point of a straight line over a near-sphere
        // lies towards the lower end. A 3000 km segment takes 12 halvings to get under 1 km.
        if (a1 <= a2) {
            b = m;
            a2 = am;
        } else {
            a = m;
            a1 = am;
        }
        if (Length(Minus(b, a)) < 1.0) return am;
    }
}

std::optional<MathLib::Vector3D> Utility::Intersection(const GravityModel& e, const MathLib::Vector3D& p1,
                                                       const MathLib::Vector3D& p2) {
    if (EciAltitude(e, p1) <= 0.0) throw std::invalid_argument("Point p1 must have positive altitude");
    MathLib::Vector3D end = p2;
    if (EciAltitude(e, p2) > 0.0) {
        MathLib::Vector3D a = p1, b = p2;
        double a1 = EciAltitude(e, a), a2 = EciAltitude(e, b);
        bool below = false;
        // With p2 above the surface, up to 12 midpoints are tried, closing in on the lowest part.
        // One at or below zero altitude proves that the line enters the ellipsoid.
        for (int i = 0; i < 12 && !below; ++i) {
            MathLib::Vector3D m = MidPoint(a, b);
            double am = EciAltitude(e, m);
            if (am <= 0.0) {
                below = true;
                end = m;
            } else if (a1 <= a2) {
                b = m;
                a2 = am;
            } else {
                a = m;
                a1 = am;
            }
        }
        if (!below) return std::nullopt;
    }
    MathLib::Vector3D d = Minus(end, p1);
    double len = Length(d);
    MathLib::Vector3D u{d.x / len, d.y / len, d.z / len};
    double ra = e.radiusEarthKm, rb = e.radiusEarthKm * (1.0 - e.flattening);
    double a2 = ra * ra, b2 = rb * rb;
    // Coefficients of A*t*t + 2*B*t + C = 0, the ellipsoid equation multiplied through by a2 * b2,
    // with t in km from p1.
    double A = b2 * (u.x * u.x + u.y * u.y) + a2 * u.z * u.z;
    double B = b2 * (p1.x * u.x + p1.y * u.y) + a2 * p1.z * u.z;
    double C = b2 * (p1.x * p1.x + p1.y * p1.y - a2) + a2 * p1.z * p1.z;
    // The smaller root is the entry point, the larger the far side. On a sphere of radius r, from
    // 2r out and aimed at the centre, t is r.
    double t = -(B + std::sqrt(B * B - A * C)) / A;
    return MathLib::Vector3D{p1.x + t * u.x, p1.y + t * u.y, p1.z + t * u.z};
}

std::optional<double> Utility::CalcDecayTime(const Sgp4Orbit& orbit, double t1, double t2) {
    auto decayed = [&orbit](double t) { return orbit.Propagate(t).error == PropagationError::Decayed; };
    if (decayed(t1)) return t1;
    double limit = decayed(t2) ? t2 : std::numeric_limits<double>::infinity();
    // The gap is in minutes, so this stops below half a second; a one-day span takes 18 halvings.
    // Midpoints are tried even when t2 is not decayed, and a decayed one still sets the limit.
    while (t2 - t1 >= 0.008333333333333333) {
        const double m = (t1 + t2) / 2;
        if (decayed(m)) {
            limit = std::min(limit, m);
            t2 = m;
        } else {
            t1 = m;
        }
    }
    if (std::isinf(limit)) return std::nullopt;
    return limit;
}

int Utility::RevAtTime(const Sgp4Orbit& orbit, double mpe) {
    const auto node = Track::CalcAscendingNode(orbit, 0.0);
    const double tn = node ? node->mpe : 0.0;
    const double since = mpe - tn;
    int k = static_cast<int>(since / orbit.PeriodMinutes());
    // The cast truncates towards zero, so times before the node need one less. With a 90-minute
    // period, 10 minutes before gives 0, then -1; 130 minutes after gives 1.
    if (since < 0) --k;
    return orbit.Elements().RevolutionAtEpoch() + k;
}

} // namespace Morvane::Astronomy::Norad
