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

Vector3D SkyObject::GetPosition(double, INavigator&) { return Position; }

Vector3D SkyObject::GetDirection(const Vector3D& from, double jd, INavigator& navigator) {
    return (GetPosition(jd, navigator) - from).normalized();
}

Vector3D SkyObject::GetDirection(const IViewer& viewer, double jd, INavigator& navigator) {
    return GetDirection(viewer.Position(), jd, navigator);
}

namespace {

Vector3D RaDecPosition(SkyObject& object, double jd, INavigator& navigator, bool topocentric) {
    Vector3D p = object.GetPosition(jd, navigator);
    return topocentric ? p - navigator.Position(jd) : p;
}

} // namespace

float SkyObject::GetRa(double jd, INavigator& navigator, bool topocentric) {
    return static_cast<float>(SkyUtils::WorldToRaDec(RaDecPosition(*this, jd, navigator, topocentric)).first);
}

float SkyObject::GetDec(double jd, INavigator& navigator, bool topocentric) {
    return static_cast<float>(SkyUtils::WorldToRaDec(RaDecPosition(*this, jd, navigator, topocentric)).second);
}

bool SkyObject::IsElliptical() const {
    SkyObjectType t = type();
    return t == SkyObjectType::Asteroid || t == SkyObjectType::Dwarf || t == SkyObjectType::Comet;
}

double SkyObject::TargetFov(const Vector3D&, double, INavigator&) { return 1; }

std::shared_ptr<ITrajectoryObject> SkyObject::CreateUsualTrajectoryObject() { return nullptr; }

std::shared_ptr<ITrajectoryObject> SkyObject::CreateRelativeTrajectoryObject(std::shared_ptr<INavigator> navigator) {
    const auto& make = TrajectoryFactories::Installed().relative;
    return make ? make(*this, std::move(navigator)) : nullptr;
}

double SkyObject::WrapAzimuth(double degrees) { return MathLib::MathEx::CircleRemainder(degrees, 360.0); }

double SkyObject::GetAzimuth(double jd, INavigator& navigator) {
    Vector3D topocentric = GetPosition(jd, navigator) - navigator.Position(jd);
    return WrapAzimuth(SkyUtils::Azimuth(topocentric, navigator.LookRotation(jd)));
}

double SkyObject::GetAltitude(double jd, INavigator& navigator) {
    Vector3D topocentric = GetPosition(jd, navigator) - navigator.Position(jd);
    return SkyUtils::Altitude(topocentric, navigator.Up(jd));
}

double SkyObject::GetCorrectedAltitude(double jd, INavigator& navigator) {
    return GetAltitude(jd, navigator) + GetRiseSetCorrection(jd, navigator);
}

double SkyObject::GetLongitude(double jd, INavigator& navigator) {
    return SkyUtils::Longitude(GetPosition(jd, navigator), navigator.PlanetLocalRotation(jd));
}

double SkyObject::GetRiseSetCorrection(double, INavigator&) { return 0; }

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
        [this](double jd, INavigator& nav) { return GetRiseSetCorrection(jd, nav); }, accuracy);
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
        double c = AltitudeExtremeSearch::Find(*this, navigator, fromJD, toJD, sign);
        if (side(fromJD) == sign) return 0;
        if (side(c) != sign) return 0;
        fromJD = std::max(c - h, fromJD);
        toJD = std::min(c, toJD);
    }
    return (fromJD + toJD) / 2;
}

} // namespace Morvane::Sky
