/*
 * Supplies the default behaviour of a sky object and a search for the time its altitude crosses a
 * level. Position is the root of it: right ascension, declination, azimuth, altitude and longitude
 * are derived from the virtual GetPosition, so a subclass that overrides that changes them too.
 * The crossing search samples GetAltitude plus a correction on finer and finer grids. Trajectory
 * objects are made by a virtual method or by factories installed elsewhere, and one is held at a
 * time.
 */
#include "sky/Objects/SkyObject.h"

#include "math/MathEx.h"
#include "sky/Objects/AltitudeExtremeSearch.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/TrajectoryFactories.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>

namespace Morvane::Sky {

using MathLib::Vector3D;

SkyObject::~SkyObject() = default;

Vector3D SkyObject::GetPosition(double, const Vector3D&) { return Position; }

// Answers the stored position whatever the date, so an object that moves has to override this or
// keep Position current.
Vector3D SkyObject::GetPosition(double, INavigator&) { return Position; }

Vector3D SkyObject::GetDirection(const Vector3D& from, double jdUtc, INavigator& navigator) {
    return (GetPosition(jdUtc, navigator) - from).normalized();
}

Vector3D SkyObject::GetDirection(const IViewer& viewer, double jdUtc, INavigator& navigator) {
    return GetDirection(viewer.Position(), jdUtc, navigator);
}

namespace {

// The topocentric form subtracts the observer's own place. This matters for near objects: at 60
// Earth radii, a shift of one radius can turn the direction by almost a degree.
Vector3D RaDecPosition(SkyObject& object, double jdUtc, INavigator& navigator, bool topocentric) {
    Vector3D p = object.GetPosition(jdUtc, navigator);
    return topocentric ? p - navigator.Position(jdUtc) : p;
}

} // namespace

float SkyObject::GetRa(double jdUtc, INavigator& navigator, bool topocentric) {
    return static_cast<float>(SkyUtils::WorldToRaDec(RaDecPosition(*this, jdUtc, navigator, topocentric)).first);
}

float SkyObject::GetDec(double jdUtc, INavigator& navigator, bool topocentric) {
    return static_cast<float>(SkyUtils::WorldToRaDec(RaDecPosition(*this, jdUtc, navigator, topocentric)).second);
}

bool SkyObject::IsElliptical() const {
    SkyObjectType t = type();
    return t == SkyObjectType::Asteroid || t == SkyObjectType::Dwarf || t == SkyObjectType::Comet;
}

double SkyObject::TargetFov(const Vector3D&, double, INavigator&) { return 1; }

std::shared_ptr<ITrajectoryObject> SkyObject::CreateUsualTrajectoryObject() { return nullptr; }

// Yields null when no relative factory is installed, so callers must accept an object without a
// trajectory.
std::shared_ptr<ITrajectoryObject> SkyObject::CreateRelativeTrajectoryObject(std::shared_ptr<INavigator> navigator) {
    const auto& make = TrajectoryFactories::Installed().relative;
    return make ? make(*this, std::move(navigator)) : nullptr;
}

double SkyObject::WrapAzimuth(double degrees) { return MathLib::MathEx::CircleRemainder(degrees, 360.0); }

double SkyObject::GetAzimuth(double jdUtc, INavigator& navigator) {
    Vector3D topocentric = GetPosition(jdUtc, navigator) - navigator.Position(jdUtc);
    return WrapAzimuth(SkyUtils::Azimuth(topocentric, navigator.LookRotation(jdUtc)));
}

double SkyObject::GetAltitude(double jdUtc, INavigator& navigator) {
    Vector3D topocentric = GetPosition(jdUtc, navigator) - navigator.Position(jdUtc);
    return SkyUtils::Altitude(topocentric, navigator.Up(jdUtc));
}

double SkyObject::GetCorrectedAltitude(double jdUtc, INavigator& navigator) {
    return GetAltitude(jdUtc, navigator) + GetRiseSetCorrection(jdUtc, navigator);
}

double SkyObject::GetLongitude(double jdUtc, INavigator& navigator) {
    return SkyUtils::Longitude(GetPosition(jdUtc, navigator), navigator.PlanetLocalRotation(jdUtc));
}

double SkyObject::GetRiseSetCorrection(double, INavigator&) { return 0; }

// The usual form is rebuilt on each call. A relative trajectory already in place is kept, and the
// navigator passed in is then not used; call ResetTrajectoryObject first to bind another one.
void SkyObject::SetTrajectoryObject(bool usual, std::shared_ptr<INavigator> navigator) {
    if (usual) {
        trajectoryObject_ = CreateUsualTrajectoryObject();
        return;
    }
    const auto& isRelative = TrajectoryFactories::Installed().isRelative;
    if (const auto current = TrajectoryObject(); current && isRelative && isRelative(*current)) return;
    trajectoryObject_ = CreateRelativeTrajectoryObject(std::move(navigator));
}

void SkyObject::ResetTrajectoryObject() { trajectoryObject_.reset(); }

// Two nulls count as equal. A null b is left to IsEqualTo, which rejects it.
bool SkyObject::AreObjectsEqual(const SkyObject* a, const SkyObject* b) {
    if (a == b) return true;
    if (!a) return false;
    return a->IsEqualTo(b);
}

bool SkyObject::IsEqualTo(const SkyObject* other) const {
    return other && id() == other->id() && type() == other->type();
}

std::vector<double> SkyObject::MinimizationIntervals(double baseInterval, std::optional<double> accuracy) {
    std::vector<double> steps;
    std::int32_t divisor = 50;
    // At least five steps come out, and at most eight. A base of 1 day gives 0.02, 0.0025,
    // 0.0003125 and so on; an accuracy of 1e-6 adds a sixth step of about 6.1e-7. The divisor
    // peaks at 50 * 8^8 = 838860800, which still fits 32 bits.
    for (int k = 0; k < 8; ++k, divisor *= 8) {
        double step = baseInterval / divisor;
        steps.push_back(step);
        if (k >= 4 && (!accuracy || step < *accuracy)) break;
    }
    return steps;
}

double SkyObject::GetCrossTime(INavigator& navigator, double valueToCross, int sign, double fromJD, double toJD,
                               double accuracy) {
    return GetCrossTime(
        navigator, valueToCross, sign, fromJD, toJD,
        [this](double jdUtc, INavigator& nav) { return GetRiseSetCorrection(jdUtc, nav); }, accuracy);
}

double SkyObject::GetCrossTime(INavigator& navigator, double valueToCross, int sign, double fromJD, double toJD,
                               const RefractionCorrectionDelegate& correction, double accuracy) {
    // An empty or reversed window has no crossing, and would make the steps
    // zero or negative.
    if (!(toJD > fromJD)) return 0;
    auto side = [&](double t) {
        double d = GetAltitude(t, navigator) - valueToCross + correction(t, navigator);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    };
    double baseInterval = std::min(1.0, toJD - fromJD);
    // Each pass shrinks [fromJD, toJD] to about one step. For an upward crossing at 0.509 in [0,
    // 1], step 0.02 leaves [0.50, 0.52] and step 0.0025 then leaves [0.5075, 0.51].
    for (double h : MinimizationIntervals(baseInterval, accuracy)) {
        bool havePrevious = false, found = false;
        int previous = 0;
        for (double t = fromJD; t < toJD + h; t += h) {
            double at = std::min(t, toJD);
            int s = side(at);
            if (havePrevious && previous != sign && s == sign) {
                // The side was read at the clipped time, so the crossing lies
                // before toJD: keeping the bracket inside the window keeps
                // the answer inside it too.
                fromJD = t - h;
                toJD = at;
                found = true;
                break;
            }
            previous = s;
            havePrevious = true;
        }
        if (found) continue;
        // No sample pair showed the change, but a short excursion may hide between samples. The
        // time c from the extreme search is tested instead: if it is on the wanted side, the
        // crossing is looked for in the step just before it.
        double c = AltitudeExtremeSearch::Find(*this, navigator, fromJD, toJD, sign);
        if (side(fromJD) == sign) return 0;
        if (side(c) != sign) return 0;
        fromJD = std::max(c - h, fromJD);
        toJD = std::min(c, toJD);
    }
    return (fromJD + toJD) / 2;
}

} // namespace Morvane::Sky
